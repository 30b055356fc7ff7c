#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/signals/Delegate.h"
#include "foundation/signals/ListenTo.h"

namespace SimpleSignals {

// A listener class's public methods as the binding sees them, in declaration order, each with
// the ListenTo markers declared on it. It takes the place of reading markers by reflection.
//
// A derived class starts its table from its base class's (so it inherits the base's entries)
// and adds its own. A method it declares again with the same name and parameters overrides
// the base's entry in place: the base's markers no longer count, only the ones given here
// (none, for an override that does not listen).
//
//     const ListenerTable& Dialog::GetListenerTable() const {
//         static const ListenerTable table = ListenerTable(Base::GetListenerTable())
//             .method("OnResumeGameSignal", &Dialog::OnResumeGameSignal,
//                     {ListenTo::declare<ResumeGameSignal>(ListenerType::Every)});
//         return table;
//     }
class ListenerTable {
public:
    struct Method {
        std::string name;
        std::shared_ptr<const Delegate> delegate;
        std::vector<ListenTo::Declared> markers;
    };

    ListenerTable() = default;

    template <class C, class... P>
    ListenerTable& method(std::string name, void (C::*m)(P...),
                          std::vector<ListenTo::Declared> markers = {}) {
        return add({std::move(name), delegateOf(m), std::move(markers)});
    }

    const std::vector<Method>& methods() const { return methods_; }

private:
    ListenerTable& add(Method method);

    std::vector<Method> methods_;
};

}  // namespace SimpleSignals
