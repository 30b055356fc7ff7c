/*
 * Slides a full-page panel in and out over a fading background and runs its newsletter sign-up
 * form. togglePanel flips the shown state and starts animateIn or animateOut, which share two
 * resting positions measured once by computePanelSize. signupForNewsletter checks the configured
 * endpoint, posts the form through EasyRequest and lets the HTTP status choose the message in the
 * label. Requests that are refused or get no answer meet in signupFailed, which logs and counts
 * them.
 */
#include "app/promo/PromoFullPagePanel.h"

#include <algorithm>

#include "app/config/AppModel.h"
#include "app/promo/EasyRequest.h"
#include "app/services/Analytics.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "platform/os/ServiceSettings.h"
#include "platform/os/UrlPolicy.h"

namespace app {

using foundation::Anims;
using foundation::Extensions;

namespace {

// A name or literal address of this machine: "localhost", "[::1]" or a dotted 127.x.y.z.
bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

}  // namespace

// The background stays inactive until animateIn needs it.
void PromoFullPagePanel::onFirstFrame() { Extensions::Deactivate(background.get()); }

void PromoFullPagePanel::computePanelSize() {
    // Measured once only, because posOut_ is the place where the panel stands before its first
    // slide. Measuring again while it is shown would take the centre as the way out.
    if (panelComputed_) return;
    panelComputed_ = true;
    // The panel comes to rest centred on its canvas. A canvas drawn through the camera has its
    // centre at the world origin; an overlay canvas, whose world units are pixels from the
    // screen's corner, has it at the middle of the screen.
    posIn_ = {0.0f, 0.0f, 0.0f};
    if (auto* panel = mainPanel.get()) {
        posOut_ = panel->transform().position();
        if (auto* canvas = panel->getComponentInParent<engine::Canvas>())
            if (auto* root = canvas->rootCanvas();
                root && root->renderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay)
                if (auto* rect = root->sceneObject().rectTransform()) {
                    // Corners 0 and 2 are opposite, so their midpoint is the centre: (0, 0) and
                    // (1080, 1920) give (540, 960).
                    const auto corners = rect->worldCorners();
                    posIn_ = (corners[0] + corners[2]) * 0.5f;
                    // Depth is taken from the starting position, so the slide moves the panel only
                    // within the canvas plane.
                    posIn_.z = posOut_.z;
                }
    }
}

void PromoFullPagePanel::togglePanel() {
    const bool wasShown = shouldShow_;
    // Flipped before the animation starts, so a second call during the slide already asks for the
    // opposite direction.
    shouldShow_ = !shouldShow_;
    if (wasShown) {
        startSequence(animateOut());
        return;
    }
    Analytics::track("view PromoPanel");
    startSequence(animateIn());
}

engine::Sequence PromoFullPagePanel::animateIn() {
    // Has to precede the move, which uses both positions and changes the one being measured.
    computePanelSize();
    // Clears an answer left from the last time the panel was open.
    if (auto* label = emailResponseLabel.get()) label->setText("");
    Extensions::Activate(background.get());
    // Started as a sequence of its own so that it runs beside the slide; awaiting it would hold
    // the panel back until the fade was over.
    startSequence(Anims::fadeIn(background.get(), moveInFadeTime, 0.0f, Anims::Modes::EaseInOut));
    if (auto* panel = mainPanel.get())
        co_await Anims::move(&panel->transform(), posOut_, posIn_, moveInTime, 0.0f, moveInMode);
}

engine::Sequence PromoFullPagePanel::animateOut() {
    computePanelSize();
    // The fade ends with the slide; a fade longer than the slide starts at once.
    startSequence(Anims::fadeOut(background.get(), moveOutFadeTime,
                                 std::max(0.0f, moveOutTime - moveOutFadeTime), Anims::Modes::EaseInOut));
    if (auto* panel = mainPanel.get())
        co_await Anims::move(&panel->transform(), posIn_, posOut_, moveOutTime, 0.0f, moveOutMode);
    // Comes after the awaited slide, since an inactive background could not show its fade.
    Extensions::Deactivate(background.get());
}

engine::WebForm PromoFullPagePanel::signupForm(const std::string& emailAddress) {
    engine::WebForm form;
    form.add("email_address", emailAddress);
    form.add("referrer", referrer);
    form.add("email_list", platform::ServiceSettings::current().mailingListId);
    form.add("app_title", AppModel::AppTitle(AppModel::ActiveConfig()));
    return form;
}

// Returns the reason for refusing the endpoint, or nothing when it may be used. The checks run
// from general to specific, and later ones rely on earlier ones having passed.
std::optional<std::string> PromoFullPagePanel::endpointRefusal(std::string_view endpoint) {
    if (endpoint.empty()) return "no sign-up endpoint is configured";
    if (auto verdict = platform::UrlPolicy::check(endpoint); !verdict.allowed) return verdict.reason;
    const std::string scheme = platform::UrlPolicy::schemeOf(endpoint);
    // Skips the scheme and the three characters of "://": for "https" that is 5 + 3 = 8. Only an
    // address that passed the policy check above gets here.
    std::string_view authority = endpoint.substr(scheme.size() + 3);
    // The authority ends at the first "/", "?" or "#". Without any of them the search gives npos,
    // and min falls back to the full length.
    authority = authority.substr(0, std::min(authority.find_first_of("/?#"), authority.size()));
    if (authority.empty()) return "the endpoint has no host";
    // Credentials in the address would travel with every player's address.
    if (authority.find('@') != std::string_view::npos) return "the endpoint carries credentials";
    // Over https any host will do; the host is examined only for the other schemes.
    if (scheme == "https") return std::nullopt;
    std::string_view host = authority;
    // A bracketed address has colons of its own, so it is cut after "]" rather than at the first
    // colon: "[::1]:8080" gives "[::1]", and "localhost:8080" gives "localhost" in the other
    // branch. With no "]", npos + 1 wraps to 0, the host becomes empty and the endpoint is
    // refused.
    if (host.front() == '[')
        host = host.substr(0, std::min(host.find(']') + 1, host.size()));
    else
        host = host.substr(0, std::min(host.find(':'), host.size()));
    if (isLoopbackHost(host)) return std::nullopt;
    return "a plain http endpoint is taken for this machine only; the address must be https";
}

void PromoFullPagePanel::signupForNewsletter() {
    // The text goes out unchecked, and a missing field gives an empty string; a 4xx answer is what
    // tells the player that the address is not valid.
    const std::string email = emailInputField ? emailInputField->text() : std::string();
    const std::string& endpoint = platform::ServiceSettings::current().newsletterEndpoint;
    // Checked before the form is built, so a refused endpoint means that no address leaves the
    // device.
    if (auto refusal = endpointRefusal(endpoint)) {
        signupFailed(*refusal);
    } else {
        startSequence(EasyRequest::PostHttp(
            endpoint, signupForm(email), [this](const engine::WebRequest& r) { OnSignupFormResponse(r); },
            [this](const engine::WebRequest& r) { OnSignupFormFail(r); }));
    }
    // This trigger and the submit event follow either branch, so they record that the form was
    // submitted, not that it was delivered.
    if (auto* form = newsletter.get())
        if (auto* animator = form->getComponent<engine::Animator>()) animator->setTrigger("Send");
    Analytics::track("newsletter Submit");
}

void PromoFullPagePanel::OnSignupFormResponse(const engine::WebRequest& request) {
    struct Outcome {
        const char* event;
        const char* text;
        bool good;
    };
    // PostHttp passes on every answered request, error statuses included, so they are sorted here:
    // 204 is a success, 404 blames the address, and 302 or 500 asks for another try.
    const long status = request.responseCode();
    const Outcome outcome =
        status >= 200 && status <= 299 ? Outcome{"newsletter Success", "Thank you!", true}
        : status >= 400 && status <= 499
            ? Outcome{"newsletter Fail Email", "Please enter a valid email address", false}
            : Outcome{"newsletter Fail Other", "Whoops! Please try again later", false};
    // Counted before the label is looked up, so the outcome is recorded even when there is no
    // label to show it.
    Analytics::track(outcome.event);
    // A thanks still fading must not clear the answer that replaces it.
    if (labelFade_) stopSequence(*labelFade_);
    labelFade_.reset();
    auto* label = emailResponseLabel.get();
    if (!label) return;
    label->setText(outcome.text);
    label->setColor(outcome.good ? emailColorGood : emailColorError);
    // Only the thanks fades away; an error stays until the next answer replaces it or the panel is
    // opened again. The handle is kept so that a newer answer can stop the fade.
    if (outcome.good) labelFade_ = startSequence(fadeOutThanks());
}

engine::Sequence PromoFullPagePanel::fadeOutThanks() {
    co_await engine::waitSeconds(5.0f);
    // Looked up after the wait, and again after the fade, because the label may be gone by then.
    auto* label = emailResponseLabel.get();
    if (!label) co_return;
    co_await Anims::fadeOut(label, 0.5f, 0.0f, Anims::Modes::EaseInOut);
    if ((label = emailResponseLabel.get())) {
        // Emptied before the colour is restored, so the faded thanks does not flash up again.
        label->setText("");
        label->setColor(emailColorGood);
    }
}

void PromoFullPagePanel::OnSignupFormFail(const engine::WebRequest&) { signupFailed({}); }

// An empty refusal means that the request was started but got no answer; otherwise the text says
// why nothing was sent. Both count as the same analytics event.
void PromoFullPagePanel::signupFailed(const std::string& refusal) {
    engine::Log::error(refusal.empty() ? std::string("The http form request failed")
                                       : "The http form request failed: nothing sent, " + refusal);
    Analytics::track("newsletter Fail Web");
}

}  // namespace app
