#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class Component;
class PictureRegistry;
}  // namespace engine

namespace app {

// Downloaded images by name, kept in memory and, for topic images, in the persistent data folder
// so a later run finds them there instead of downloading them again.
class ImageModel {
public:
    // Created on first use.
    static ImageModel& Instance();

    // Where pictures are registered and where image files are kept; set by whoever owns both and
    // cleared (nullptr, empty) before they go. Without them nothing is decoded or kept.
    void setServices(engine::PictureRegistry* pictures, std::filesystem::path persistentFolder);

    std::map<std::string, engine::Sprite> imageCache;

    std::optional<engine::Sprite> getImage(const std::string& name) const;
    // The downloads run on `owner`: they end with it.
    void cacheTopicImages(engine::Component& owner, const std::vector<std::string>& names);
    void cacheQuestionImages(engine::Component& owner, const std::vector<std::string>& names);
    // True when the image is cached or its file exists (it is then loaded into the cache).
    bool checkCachedImage(engine::Component& owner, const std::string& name);
    void loadImageFromFile(const std::filesystem::path& fname, const std::string& cacheName);

    // The file an image is kept in: the name with every "/" as "_", inside the persistent folder.
    // Nothing for a name that would not stay there ("", ".", "..", or one with a NUL).
    static std::optional<std::string> fileNameFor(const std::string& name);
    // Makes a downloaded picture an image under `name`; `keepFile` also writes the bytes to the
    // name's file unless it exists, and only bytes that made a picture, so a damaged download is
    // fetched again next time. False, with the reason in the log, for a refused name or when no
    // picture results.
    bool addDownloaded(const std::string& name, std::string_view bytes, bool keepFile);

    // The largest image file read back.
    static constexpr size_t maxFileBytes = 32u << 20;
    static constexpr const char* picturePrefix = "imagecache/";

private:
    ImageModel() = default;
    // fileNameFor, with a warning when the name is refused.
    static std::optional<std::string> acceptedFileName(const std::string& name);
    void cacheImages(engine::Component& owner, const std::vector<std::string>& names, bool keepFiles);
    bool addPicture(const std::string& name, std::string_view bytes);

    engine::PictureRegistry* pictures_ = nullptr;
    std::filesystem::path folder_;
};

}  // namespace app
