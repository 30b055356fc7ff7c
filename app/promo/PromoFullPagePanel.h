#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Sequence.h"
#include "engine/routine/SequenceScheduler.h"
#include "foundation/tween/Anims.h"

namespace engine {
class InputField;
class TextLabel;
}  // namespace engine

namespace app {

// The full-page promotion panel that slides in over the home screen, with the newsletter
// sign-up form.
class PromoFullPagePanel : public engine::Component {
public:
    // The sign-up form's source tag.
    static constexpr const char* referrer = "xpromo_pulldown";

    // Set by the scene.
    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::SceneObject> mainPanel;
    engine::Ref<engine::SceneObject> showBtnTransform;
    engine::Ref<engine::SceneObject> newsletter;
    float moveInTime = 0.5f;
    foundation::Anims::Modes moveInMode = foundation::Anims::Modes::EaseOut;
    float moveInFadeTime = 0.3f;
    float moveOutTime = 0.5f;
    foundation::Anims::Modes moveOutMode = foundation::Anims::Modes::EaseOut;
    float moveOutFadeTime = 0.3f;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::TextLabel> emailResponseLabel;
    engine::Color emailColorError{0.85f, 0.2f, 0.2f, 1.0f};
    engine::Color emailColorGood{0.2f, 0.65f, 0.3f, 1.0f};

    void togglePanel();
    // Posts the typed address to the configured sign-up endpoint. The address is sent as typed
    // and never logged or put in an event.
    void signupForNewsletter();
    void OnSignupFormResponse(const engine::WebRequest& request);
    void OnSignupFormFail(const engine::WebRequest& request);

    engine::Sequence animateIn();
    engine::Sequence animateOut();
    void computePanelSize();

    bool shouldShow() const { return shouldShow_; }
    engine::Vec3 posIn() const { return posIn_; }
    engine::Vec3 posOut() const { return posOut_; }

    // The sign-up form, fields in the order the endpoint expects.
    static engine::WebForm signupForm(const std::string& emailAddress);
    // Where the address may go: an https address, or plain http to this machine only (a local
    // test server). Nothing when allowed, else the reason, which never repeats the address.
    static std::optional<std::string> endpointRefusal(std::string_view endpoint);

protected:
    void onFirstFrame() override;

private:
    engine::Sequence fadeOutThanks();
    // `refusal` says why nothing was sent; empty when the request found no answer.
    void signupFailed(const std::string& refusal);

    bool shouldShow_ = false;
    bool panelComputed_ = false;
    engine::Vec3 posOut_;
    engine::Vec3 posIn_;
    std::optional<engine::SequenceHandle> labelFade_;
};

}  // namespace app
