/*
 * Finds images by name in memory first, then in the persistent folder, and downloads what neither
 * holds. The cacheImages path checks a name, lets checkCachedImage load an existing file, and
 * otherwise starts a download that ends in addDownloaded. Disk and network bytes both pass through
 * addPicture, the step that registers a picture and fills imageCache. setServices has to come
 * first, since without a registry no picture is made and without a folder no file is read or
 * written.
 */
#include "app/promo/ImageModel.h"

#include <algorithm>
#include <exception>

#include "app/promo/EasyRequest.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/render/PictureRegistry.h"
#include "engine/store/AtomicFile.h"

namespace app {

ImageModel& ImageModel::Instance() {
    static ImageModel instance;
    return instance;
}

void ImageModel::setServices(engine::PictureRegistry* pictures, std::filesystem::path persistentFolder) {
    pictures_ = pictures;
    folder_ = std::move(persistentFolder);
}

// Hands out a copy of the cached sprite and never starts a load; a name not cached yet gives
// nothing.
std::optional<engine::Sprite> ImageModel::getImage(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    auto it = imageCache.find(name);
    if (it == imageCache.end()) return std::nullopt;
    return it->second;
}

void ImageModel::cacheTopicImages(engine::Component& owner, const std::vector<std::string>& names) {
    cacheImages(owner, names, true);
}

void ImageModel::cacheQuestionImages(engine::Component& owner, const std::vector<std::string>& names) {
    cacheImages(owner, names, false);
}

void ImageModel::cacheImages(engine::Component& owner, const std::vector<std::string>& names,
                             bool keepFiles) {
    for (const auto& name : names) {
        // The order matters: a refused name is dropped with its warning before any lookup, and
        // checkCachedImage may load the file as a side effect, which makes the download needless.
        if (!acceptedFileName(name) || checkCachedImage(owner, name)) continue;
        // The model outlives every owner, so the callbacks may hold it.
        owner.startSequence(
            EasyRequest::GetImage(name, [this, keepFiles](const engine::WebRequest& r, const std::string& n) {
                addDownloaded(n, r.bytes(), keepFiles);
            }));
    }
}

bool ImageModel::checkCachedImage(engine::Component&, const std::string& name) {
    if (name.empty()) return false;
    if (imageCache.count(name)) return true;
    // Names missing from memory are looked up under the same file name that addDownloaded writes
    // to, so both must keep using fileNameFor.
    const auto file = fileNameFor(name);
    if (!file || folder_.empty()) return false;
    const std::filesystem::path path = folder_ / *file;
    std::error_code error;
    // The error_code overload makes an unreadable path count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    loadImageFromFile(path, name);
    return true;
}

void ImageModel::loadImageFromFile(const std::filesystem::path& fname, const std::string& cacheName) {
    // The engine's web requests fetch http and https only, so the file is read directly.
    std::optional<std::string> bytes;
    try {
        bytes = engine::AtomicFile::read(fname, maxFileBytes);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    }
    // A failed read and bytes that make no picture both end here; after a read that threw, the log
    // holds the cause first and then this line with the names.
    if (!bytes || !addPicture(cacheName, *bytes))
        engine::Log::error("Error: failed to load an image from fname[" + fname.string() +
                           "] and cacheName[" + cacheName + "]");
}

std::optional<std::string> ImageModel::fileNameFor(const std::string& name) {
    // With every "/" gone, only these could name the folder itself or its parent.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return std::nullopt;
    // Replacing the separators keeps the result a single path component: "topics/cat.png" becomes
    // "topics_cat.png", and "../x" becomes ".._x", which no longer climbs out of the folder.
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    return file;
}

std::optional<std::string> ImageModel::acceptedFileName(const std::string& name) {
    auto file = fileNameFor(name);
    if (!file) engine::Log::warning("Refused the image name \"" + name + "\": it names no file of its own");
    return file;
}

bool ImageModel::addDownloaded(const std::string& name, std::string_view bytes, bool keepFile) {
    const auto file = acceptedFileName(name);
    // The picture is made before anything is written, so bytes that fail to decode never reach the
    // folder.
    if (!file || !addPicture(name, bytes)) return false;
    if (!keepFile || folder_.empty()) return true;
    const std::filesystem::path path = folder_ / *file;
    std::error_code error;
    // An existing file is left as it is, and so is one whose state can't be determined. The result
    // is still true because the picture is already in memory; a failed write below is only logged
    // for the same reason.
    if (std::filesystem::exists(path, error) || error) return true;
    try {
        engine::AtomicFile::write(path, bytes);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    }
    return true;
}

bool ImageModel::addPicture(const std::string& name, std::string_view bytes) {
    if (!pictures_) {
        engine::Log::error("No picture registry for the image \"" + name + "\"");
        return false;
    }
    // The registry knows the picture under the prefixed name, while imageCache is keyed by the
    // plain one that callers use.
    const std::string registered = picturePrefix + name;
    // Leaving before the assignment means a failed decode adds no entry and keeps an earlier
    // sprite under that name in the map.
    if (!pictures_->addPng(registered, bytes)) return false;
    imageCache[name] = pictures_->sprite(registered);
    return true;
}

}  // namespace app
