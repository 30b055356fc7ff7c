#include "foundation/signals/SignalRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <regex>

#include "foundation/signals/Signal.h"

namespace SimpleSignals {

namespace {

struct Entry {
    std::function<std::unique_ptr<ISignal>()> make;
    bool (*isInstance)(const ISignal&) = nullptr;
};

struct Known {
    std::map<std::type_index, Entry> entries;
    std::vector<std::type_index> order;
};

Known& known() {
    static Known k;
    return k;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The layer's own namespace is ours, not the system's: the system knows its classes there by
// their bare names ("PauseGameSignal", "Could not map ... from CountDownView ...").
void dropOurNamespace(std::string& name) {
    static const std::regex ours(R"((^|[^\w:])foundation::)");
    name = std::regex_replace(name, ours, "$1");
}

std::string demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

// The base of every signal is named as the system names it, without the empty parameter list
// that C++ needs to tell it from the generic forms.
const bool baseKnown = SignalRegistry::add<Signal<>>();

}  // namespace

void SignalRegistry::addEntry(std::type_index type, std::function<std::unique_ptr<ISignal>()> make,
                              bool (*isInstance)(const ISignal&)) {
    Known& k = known();
    if (k.entries.count(type)) return;
    k.entries.emplace(type, Entry{std::move(make), isInstance});
    k.order.push_back(type);
}

bool SignalRegistry::isSignal(std::type_index type) {
    (void)baseKnown;
    return known().entries.count(type) != 0;
}

std::unique_ptr<ISignal> SignalRegistry::create(std::type_index type) {
    const Known& k = known();
    auto it = k.entries.find(type);
    if (it == k.entries.end() || !it->second.make) return nullptr;
    return it->second.make();
}

std::vector<std::type_index> SignalRegistry::subclassesOf(std::type_index base) {
    const Known& k = known();
    std::vector<std::type_index> out;
    auto b = k.entries.find(base);
    if (b == k.entries.end()) return out;
    for (const auto& type : k.order) {
        if (type == base) continue;
        const Entry& e = k.entries.at(type);
        // A class that cannot be made cannot be registered in a context either.
        if (!e.make) continue;
        if (b->second.isInstance(*e.make())) out.push_back(type);
    }
    return out;
}

std::string SignalRegistry::nameOf(std::type_index type) {
    if (type == std::type_index(typeid(Signal<>))) return "SimpleSignals.Signal";
    std::string name = demangle(type.name());
    replaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
               "std::string");
    // The demangler keeps closing brackets apart ("> >"); names read better without it.
    replaceAll(name, " >", ">");
    dropOurNamespace(name);
    replaceAll(name, "::", ".");
    return name;
}

std::string SignalRegistry::namespaceOf(std::type_index type) {
    const std::string name = nameOf(type);
    int depth = 0;
    size_t lastDot = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (name[i] == '.' && depth == 0) lastDot = i;
    }
    return lastDot == std::string::npos ? std::string() : name.substr(0, lastDot);
}

}  // namespace SimpleSignals
