#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/tourney/MatchInfo.h"

namespace app {

class VarnexMatchDelegate;

// The tournament delegate component: the first one made lives for the whole run, creates the
// process's match delegate and registers it with the tournament platform, whether tournament
// mode is on or off. Later copies remove their whole object.
class VarnexTourneyDelegateCommon : public engine::Component {
public:
    static inline std::shared_ptr<VarnexMatchDelegate> instance;
    // The platform's record of the match being played: set when a match begins, cleared when the
    // player leaves the platform's screens; the games read its cash flag and entry fees.
    static inline std::optional<platform::MatchInfo> lastMatchInfo;

protected:
    void onCreate() override;

private:
    // The kept component. A new one is made only once it is gone, which in a run never happens;
    // each headless engine of a test run gets its own.
    static inline engine::Ref<VarnexTourneyDelegateCommon> kept_;
};

}  // namespace app
