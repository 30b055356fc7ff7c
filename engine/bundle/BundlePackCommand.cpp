/*
 * Implements the bundlepack command: parses the arguments, then packs files into a bundle or
 * writes a manifest of existing bundles. run works in two phases. The first turns the arguments
 * into items and touches no files, and its failures give exit code 2 with the usage text. The
 * second reads the inputs, builds the result in memory and writes the output last, and its
 * failures give exit code 1.
 */
#include "engine/bundle/BundlePackCommand.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/net/Hash128.h"
#include "engine/store/AtomicFile.h"

namespace engine {

namespace {

// One NAME[:TYPE]=FILE argument taken apart; the type stays empty for pictures, untyped records
// and manifest entries.
struct Item {
    std::string name;
    std::string type;
    std::string path;
};

// Deliberately outside the std::exception family, so argument mistakes are caught apart from
// failures while packing.
struct BadArguments {
    std::string message;
};

// Takes a copy of the text to lower its case, so HERO.PNG matches .png. The suffix is compared as
// given and must already be lower case.
bool endsWith(std::string text, std::string_view suffix) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// With typed set, hero:Unit=data/hero.json becomes name hero, type Unit and path data/hero.json.
// Without it, as for a manifest, a type is refused and the file may have any extension.
Item parseItem(const std::string& arg, bool typed) {
    // The first equals sign splits the argument, so a path may contain more of them while a name
    // cannot.
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size())
        throw BadArguments{"'" + arg + "' is not NAME=FILE"};
    Item item{arg.substr(0, eq), {}, arg.substr(eq + 1)};
    if (size_t colon = item.name.find(':'); colon != std::string::npos) {
        if (!typed) throw BadArguments{"'" + arg + "': a manifest entry has no type"};
        // The type is taken before the name is cut at the colon, since the cut discards it.
        item.type = item.name.substr(colon + 1);
        item.name.resize(colon);
        // validType accepts an empty type, so a colon with nothing after it needs its own test. A
        // second colon ends up in the type and is refused there.
        if (item.type.empty() || !BundleFormat::validType(item.type))
            throw BadArguments{"'" + arg + "': invalid type '" + item.type + "'"};
    }
    if (!BundleFormat::validName(item.name))
        throw BadArguments{"'" + arg + "': invalid name '" + item.name + "'"};
    if (typed && !endsWith(item.path, ".json") && !endsWith(item.path, ".png"))
        throw BadArguments{"'" + arg + "': the file must end in .json (a record) or .png (a picture)"};
    if (typed && endsWith(item.path, ".png") && !item.type.empty())
        throw BadArguments{"'" + arg + "': a picture has no type"};
    return item;
}

std::string readInput(const std::string& path) {
    std::optional<std::string> bytes = AtomicFile::read(path);
    // A missing input becomes an exception, which run reports with exit code 1.
    if (!bytes) throw std::runtime_error("no file " + path);
    return *bytes;
}

}  // namespace

const char* BundlePackCommand::usage() {
    return "Usage: bundlepack OUT.bundle NAME[:TYPE]=FILE ...\n"
           "         packs records (FILE.json, optionally typed) and pictures (FILE.png) into OUT.bundle\n"
           "       bundlepack --manifest OUT.bundle NAME=BUNDLE ...\n"
           "         writes a manifest bundle with the content hash of each bundle\n"
           "Names: printable ASCII without '=' or ':'. Exit codes: 0 done, 1 failed, 2 bad arguments.\n";
}

int BundlePackCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << usage();
        return 0;
    }
    bool manifest = !args.empty() && args[0] == "--manifest";
    std::vector<Item> items;
    std::string output;
    try {
        size_t first = manifest ? 1 : 0;
        // Needs an output and at least one item after the optional flag: two arguments for a pack,
        // three for a manifest.
        if (args.size() < first + 2) throw BadArguments{"nothing to pack"};
        output = args[first];
        // A leading dash is refused, so a mistyped option in first place is not taken for the
        // output name.
        if (output.empty() || output[0] == '-') throw BadArguments{"'" + output + "' is not an output file"};
        // Catches repeats before any file is read. It matters most for a manifest, where
        // BundleManifest::set would let the later entry replace the earlier one.
        std::set<std::string> seen;
        for (size_t i = first + 1; i < args.size(); ++i) {
            if (args[i].rfind("--", 0) == 0) throw BadArguments{"unknown option '" + args[i] + "'"};
            items.push_back(parseItem(args[i], !manifest));
            if (!seen.insert(items.back().name).second)
                throw BadArguments{"name '" + items.back().name + "' given twice"};
        }
    } catch (const BadArguments& e) {
        err << "bundlepack: " << e.message << "\n" << usage();
        return 2;
    }

    try {
        if (manifest) {
            BundleManifest m;
            for (const auto& item : items) {
                std::string bytes = readInput(item.path);
                // Called for its checks only; a file that does not parse throws and stops the run
                // before the output is written.
                AssetBundle::parse(bytes);  // only real bundles get listed
                m.set(item.name, Hash128::ofContent(bytes));
            }
            AtomicFile::write(output, m.bundleBytes());
        } else {
            AssetBundleWriter writer;
            for (const auto& item : items) {
                // parseItem let through only .png and .json here, so whatever is not a picture is
                // a record.
                if (endsWith(item.path, ".png"))
                    writer.addPicture(item.name, readInput(item.path));
                else
                    writer.addRecordText(item.name, item.type, readInput(item.path));
            }
            // Reached only after all inputs have been read and accepted, so a bad input leaves an
            // existing output file as it was.
            writer.write(output);
        }
    } catch (const std::exception& e) {
        err << "bundlepack: " << e.what() << "\n";
        return 1;
    }
    out << "bundlepack: wrote " << output << " (" << items.size() << (manifest ? " bundles" : " entries")
        << ")\n";
    return 0;
}

}  // namespace engine
