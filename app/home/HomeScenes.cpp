/*
 * Builds the home screens in code and registers a builder for each kind of home scene with the
 * scene manager. When such a scene is built, buildHomeScene picks the layout and the product to
 * show, creates the canvas, the controller and the card intro, and then hangs a logo, a fan of
 * cards, play buttons, settings, help pages and an opening overlay on them. The helpers only
 * create objects and return them; buildHomeScene hands those to HomeScreenController and
 * HomeCardMover, which share the scene's sounds and store. The order of creation matters, as later
 * siblings are drawn over earlier ones.
 */
#include "app/home/HomeScenes.h"

#include <memory>
#include <string>

#include "app/home/HomeArt.h"
#include "app/home/HomeCard.h"
#include "app/home/HomeCardMover.h"
#include "app/home/HomeProductSlots.h"
#include "app/home/HomeProducts.h"
#include "app/home/HomeScreenController.h"
#include "app/promo/PromoTemplates.h"
#include "app/screens/HelpScreenTemplates.h"
#include "app/screens/InstructionsView.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/AudioPanelTemplate.h"
#include "app/sound/FTUEAudioModel.h"
#include "app/sound/HomeAudioModel.h"
#include "app/tournament/AppStartup.h"
#include "app/ui/TemplateParts.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/render/Art.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/AnimAutoScale.h"
#include "foundation/util/Colors.h"

namespace app {

using namespace layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Product = AppModel::GameConfig;

namespace {

// The colour of the words on the labelled buttons, whose faces are coloured by the caller.
constexpr Color ink = rgb(0x14261B);
constexpr Color tourneyGold = rgb(0xF5B841);
constexpr Color helpBlue = rgb(0xDDE6F0);
// Used for the opening overlay and for the plate behind the logo's suits.
constexpr Color splashCream = rgb(0xF6F1E7);

// Where the parts of a home screen go, for one orientation of its reference screen.
struct HomeLayout {
    // The canvas's reference resolution. The positions and sizes below are in its units, with y
    // growing upwards.
    Vec2 reference;
    // Anchored at the top middle.
    Vec2 logoPosition;
    Vec2 logoSize;
    // The title's box is 20 units higher than this, and a long name is shrunk to fit it.
    float titleSize;
    // From the screen's middle.
    Vec2 cardsPosition;
    Vec2 cardSize;
    // The distance between neighbouring slots. It is less than a card's width, 62 against 132 in
    // portrait, so the cards overlap.
    float cardStep;
    // Degrees of tilt for each step away from the middle card.
    float cardFan;
    // Sets how far the cards drop towards the ends: half of this times the square of the steps
    // from the middle. In portrait the outer cards of five sit 2 x 2 x 14 / 2 = 28 units lower
    // than the middle one.
    float cardArc;
    // The play buttons' panel, from the screen's middle.
    Vec2 buttonsPosition;
    // Also sets the width of the buttons' panel and of the tagline, which are 40 and 100 units
    // wider.
    Vec2 playSize;
    Vec2 helpSize;
    // The tagline and the promotions' strip, from the screen's middle.
    Vec2 taglinePosition;
    Vec2 promotionPosition;
    // The size of the empty area that buildHomePromotions receives at the end of the build.
    Vec2 promotionSize;
};

// The fields are named, and the language wants them in the order in which HomeLayout declares
// them, so a field moved there has to move in both layouts.
constexpr HomeLayout portrait{
    .reference = {540.0f, 960.0f},
    .logoPosition = {0.0f, -215.0f},
    .logoSize = {500.0f, 230.0f},
    .titleSize = 84.0f,
    .cardsPosition = {0.0f, 40.0f},
    .cardSize = {132.0f, 185.0f},
    .cardStep = 62.0f,
    .cardFan = 8.0f,
    .cardArc = 14.0f,
    .buttonsPosition = {0.0f, -230.0f},
    .playSize = {340.0f, 108.0f},
    .helpSize = {204.0f, 68.0f},
    .taglinePosition = {0.0f, -345.0f},
    .promotionPosition = {0.0f, -420.0f},
    .promotionSize = {540.0f, 110.0f},
};

// The logo and the cards on the left, the buttons on the right.
constexpr HomeLayout landscape{
    .reference = {960.0f, 540.0f},
    .logoPosition = {-215.0f, -130.0f},
    .logoSize = {460.0f, 200.0f},
    .titleSize = 76.0f,
    .cardsPosition = {-215.0f, -100.0f},
    .cardSize = {108.0f, 151.0f},
    .cardStep = 54.0f,
    .cardFan = 8.0f,
    .cardArc = 12.0f,
    .buttonsPosition = {245.0f, 60.0f},
    .playSize = {320.0f, 100.0f},
    .helpSize = {184.0f, 64.0f},
    .taglinePosition = {245.0f, -70.0f},
    .promotionPosition = {245.0f, -200.0f},
    .promotionSize = {440.0f, 110.0f},
};

// Anchors the object to the middle of its parent, so the position is an offset from there and
// stays right when the parent changes size.
SceneObject& centred(engine::Scene& scene, SceneObject* parent, std::string name, Vec2 position, Vec2 size) {
    return rect(scene, parent, std::move(name), {0.5f, 0.5f}, position, size);
}

// The image and the Button sit on the same object, and the words are a child 24 units narrower and
// 16 lower than the button, raised by 3. What a tap does is left to the caller, who adds a handler
// to the returned button.
engine::Button& labelledButton(engine::Scene& scene, SceneObject& parent, const std::string& name,
                               Vec2 position, Vec2 size, const std::string& text, Color color,
                               float fontSize) {
    auto& object = centred(scene, &parent, name, position, size);
    image(object, "ui/button", color);
    auto& button = object.addComponent<engine::Button>();
    auto& words = label(centred(scene, &object, "text", {0.0f, 3.0f}, {size.x - 24.0f, size.y - 16.0f}), text,
                        fontSize, ink);
    words.setFontStyle(engine::FontStyle::Bold);
    shrinkToFit(words, 14.0f);
    return button;
}

// The faint disc is the part that takes the taps. Its size is fixed, so only the anchor, the
// position and the icon differ between buttons.
engine::Button& roundIconButton(engine::Scene& scene, SceneObject& parent, const std::string& name,
                                Vec2 anchor, Vec2 position, const char* icon) {
    auto& object = rect(scene, &parent, name, anchor, position, {78.0f, 78.0f});
    image(object, "ui/dot", Color{0.0f, 0.0f, 0.0f, 0.28f});
    auto& button = object.addComponent<engine::Button>();
    // The icon lies over the disc and is kept out of the tap test, so that a tap on it goes to the
    // button beneath.
    image(centred(scene, &object, "icon", {0.0f, 0.0f}, {46.0f, 46.0f}), icon, Color::white())
        .setRaycastTarget(false);
    return button;
}

// The product's name as the logo spells it, with its suits on a plate above.
SceneObject& titlePanel(engine::Scene& scene, SceneObject& logo, engine::PictureRegistry& pictures,
                        const HomeProduct& product, const HomeLayout& at) {
    // Named after the product's code name, not its spelled title, in the same way as the object
    // buildHomeScene makes for a game with its own intro.
    auto& panel = stretched(scene, &logo, std::string(AppModel::nameOf(product.product)) + "Title");
    auto& plate = rect(scene, &panel, "suits", {0.5f, 1.0f}, {0.0f, -26.0f}, {176.0f, 50.0f});
    image(plate, "ui/button", splashCream).setRaycastTarget(false);
    // The suits are a picture from the registry, not a named sprite like the plate, so
    // homeart::addTo has to run first; buildHomeScene calls it near its start.
    auto& suits =
        centred(scene, &plate, "picture", {0.0f, 0.0f}, {144.0f, 36.0f}).addComponent<engine::Image>();
    suits.setSprite(pictures.sprite(homeart::suits));
    suits.setRaycastTarget(false);

    // As wide as the logo, so the shrinking works against the logo's width: 500 units in portrait
    // and 460 in landscape.
    auto& title = label(centred(scene, &panel, "title", {0.0f, 4.0f}, {at.logoSize.x, at.titleSize + 20.0f}),
                        product.title, at.titleSize, Color::white());
    title.setFontStyle(engine::FontStyle::Bold);
    shrinkToFit(title, 40.0f);
    auto& subtitle =
        label(rect(scene, &panel, "subtitle", {0.5f, 0.0f}, {0.0f, 30.0f}, {at.logoSize.x, 44.0f}),
              product.subtitle, 34.0f, product.accent);
    subtitle.setFontStyle(engine::FontStyle::Bold);
    return panel;
}

// Five cards fanned over an arc, each under a slot that holds its place in the fan, so the
// intro can drop the card itself from above into that slot.
std::vector<engine::Transform*> cardFan(engine::Scene& scene, SceneObject& panel, engine::Transform& camera,
                                        const HomeProduct& product, const HomeLayout& at) {
    std::vector<engine::Transform*> cards;
    // The fan is worked out from the number of pictures, so it stays centred with more or fewer
    // than five, and an empty list gives no cards.
    const int count = static_cast<int>(product.introCards.size());
    for (int i = 0; i < count; ++i) {
        // Steps from the middle of the fan: -2 to 2 for five cards, and -1.5 to 1.5 for four,
        // where no card lies in the middle.
        const float offset = i - (count - 1) / 2.0f;
        // In portrait the first of five slots lands at x = -2 x 62 = -124 and y = -28, the second
        // at -62 and -7, and the right side mirrors them.
        auto& slot = centred(scene, &panel, "slot" + std::to_string(i),
                             {offset * at.cardStep, -offset * offset * at.cardArc * 0.5f}, at.cardSize);
        // The sign is turned round so that the cards lean outwards: with 8 degrees a step the
        // first of five is turned by +16 and the last by -16.
        slot.transform().setLocalEulerAngles({0.0f, 0.0f, -offset * at.cardFan});
        // Card, spin and flip are nested so that moving, spinning and flipping each have a
        // transform of their own and do not overwrite one another.
        auto& cardObject = stretched(scene, &slot, "card");
        auto& spin = stretched(scene, &cardObject, "spin");
        auto& flip = stretched(scene, &spin, "flip");
        // Created before the two sides, so it lies under them, and placed inside flip, so it turns
        // along with the card.
        auto& shadow = stretched(scene, &flip, "shadow");
        shadow.rectTransform()->setAnchoredPosition({4.0f, -6.0f});
        image(shadow, "ui/button", Color{0.0f, 0.0f, 0.0f, 0.25f}).setRaycastTarget(false);
        auto& back = image(stretched(scene, &flip, "back"), product.cardBack.c_str(), Color::white());
        auto& front = image(stretched(scene, &flip, "front"), product.introCards[i].c_str(), Color::white());
        back.setRaycastTarget(false);
        front.setRaycastTarget(false);
        // Both sides fill the same place, so only one may be active. The card starts with its face
        // showing.
        back.sceneObject().setActive(false);

        auto& card = cardObject.addComponent<HomeCard>();
        card.front = &front;
        card.back = &back;
        card.spinTransform = &spin.transform();
        card.flipTransform = &flip.transform();
        card.camTransform = &camera;
        // The list holds the card, not its slot: the intro may move the card freely while the slot
        // keeps the position and tilt it belongs to.
        cards.push_back(&cardObject.transform());
    }
    return cards;
}

// A finished panel with the transforms of its buttons, which buildHomeScene passes on to the card
// mover so that they can be animated.
struct PlayPanel {
    SceneObject* panel = nullptr;
    std::vector<engine::Transform*> buttons;
};

// Builds one play button over two help buttons. The solo and the tournament panel both come from
// here and differ in name, text, colour and the controller method that play points to.
PlayPanel playPanel(engine::Scene& scene, SceneObject& content, const std::string& name, const HomeLayout& at,
                    const std::string& playText, Color playColor, HomeScreenController& controller,
                    void (HomeScreenController::*play)()) {
    PlayPanel made;
    made.panel = &centred(scene, &content, name, at.buttonsPosition, {at.playSize.x + 40.0f, 220.0f});
    // A long text starts from a smaller font: "PLAY" has 4 characters and gets 46, "PLAY
    // TOURNAMENT" has 15 and gets 32.
    auto& playButton = labelledButton(scene, *made.panel, "Play", {0.0f, 48.0f}, at.playSize, playText,
                                      playColor, playText.size() > 6 ? 32.0f : 46.0f);
    // The handler keeps a reference to the controller and a copy of the method pointer, so the
    // controller must live as long as the button. Both belong to the same scene.
    playButton.onClick().add([&controller, play] { (controller.*play)(); });
    // Half a button plus 8, so the two help buttons leave a gap of 16 between them: in portrait
    // they are centred at -110 and 110.
    const float helpX = at.helpSize.x / 2.0f + 8.0f;
    auto& rules = labelledButton(scene, *made.panel, "HowToPlay", {-helpX, -62.0f}, at.helpSize,
                                 "How to Play", helpBlue, 22.0f);
    rules.onClick().add([&controller] { controller.showRules(); });
    auto& scoring = labelledButton(scene, *made.panel, "Scoring", {helpX, -62.0f}, at.helpSize, "Scoring",
                                   helpBlue, 22.0f);
    scoring.onClick().add([&controller] { controller.showScoreGuide(); });
    made.buttons = {&playButton.transform(), &rules.transform(), &scoring.transform()};
    return made;
}

// Help pages with a card of the product over each: their buttons step through the pages, the
// last one closes.
engine::Ref<InstructionsView> helpPages(engine::Scene& scene, SceneObject& canvas,
                                        const HomeSceneServices& services,
                                        const std::vector<InstructionPageContent>& pages,
                                        const std::vector<std::string>& cards, SceneObject& content,
                                        FTUEAudioModel& sounds) {
    InstructionsContent help;
    // A copy, because the labels and pictures set below must not reach the product table that
    // every home scene reads.
    help.pages = pages;
    for (size_t i = 0; i < help.pages.size(); ++i) {
        // The label is set on each page, whatever it held before: three pages get "Next", "Next"
        // and "Got it".
        help.pages[i].buttonLabel = i + 1 < help.pages.size() ? "Next" : "Got it";
        // A picture already set on a page is kept. The index wraps round when there are more pages
        // than cards, and the check for an empty list keeps the remainder from dividing by zero.
        if (help.pages[i].picture.empty() && !cards.empty()) help.pages[i].picture = cards[i % cards.size()];
    }
    // The home screen's content is named as what to hide, while the table's background lies
    // outside it and can stay.
    help.hideObjs = {&content};
    help.audioModel = &sounds;
    return buildInstructionsView(scene, &canvas, services.pictures, help).view;
}

}  // namespace

// After the scene name and its products, a row may give the landscape flag and the method behind
// the solo play button; a row that stops earlier leaves them at their defaults. The first product
// is the one shown when the active product is not in the row, so no list may be empty. Each
// product listed needs an entry in homeProduct.
const std::vector<HomeSceneKind>& homeSceneKinds() {
    static const std::vector<HomeSceneKind> kinds{
        {"homeScene",
         {Product::Klondike, Product::Spider, Product::Pyramid, Product::GolfSolitaire, Product::Tandrel}},
        {"homeSceneShared", {Product::Freecell}},
        {"homeScene-landscape", {Product::TriPeaks}, true},
        {"homeSceneHilo", {Product::Hilo}},
        {"homeScenePoker", {Product::Poker}, false, &HomeScreenController::PlayPoker},
        {"homeSceneQuintan", {Product::Quintan}},
        {"homeSceneFlenz", {Product::Flenz21}, false, &HomeScreenController::PlayFlenz21},
        {"homeSceneCribbage", {Product::Cribbage}, false, &HomeScreenController::PlayCribbage},
    };
    return kinds;
}

// Creates the objects from back to front and wires them as it goes. The controller comes before
// the buttons because their handlers refer to it, and the empty promotion area is made early but
// filled last.
void buildHomeScene(engine::Scene& scene, const HomeSceneServices& services, const HomeSceneKind& kind,
                    const HomeIntros& intros) {
    buildAppStartup(scene);
    // Lives until the function returns, so all objects below are created within this batch.
    engine::Scene::Batch batch(scene);
    // Has to come before the first request for a homeart picture, which are the table light, the
    // suits on the logo and those on the overlay.
    homeart::addTo(services.pictures);
    const HomeLayout& at = kind.landscape ? landscape : portrait;
    // The scene carries every product of its kind; the controller shows the active one's
    // panels. A product that is not of this kind (a --scene run) is shown as the kind's first.
    Product shown = kind.products.front();
    for (Product p : kind.products)
        if (p == AppModel::ActiveConfig()) shown = p;
    // Gives the scene what it has only once: the table colour and the help pages. The logos and
    // cards are built for each product in the loop below.
    const HomeProduct& face = homeProduct(shown);

    auto& sounds = scene.create("HomeSounds");
    auto& homeAudio = sounds.addComponent<HomeAudioModel>();
    homeAudio.fillFromClips(sounds);
    homeAudio.legacyMusicName = "Classic";
    homeAudio.newMusicName = "Bright";
    // The help sounds get an object of their own, since each audio model is filled from the object
    // passed to it.
    auto& helpSoundsObject = scene.create("HelpSounds");
    auto& helpSounds = helpSoundsObject.addComponent<FTUEAudioModel>();
    helpSounds.fillFromClips(helpSoundsObject);

    // The cards' visible-side test looks from in front of the screen's plane, far enough that
    // every card turns its face at the same angle wherever it lies on the screen.
    auto& camera = scene.create("CardCamera");
    // In portrait this is 270, 480. A card 270 units off the centre is then seen only about 0.15
    // degrees aslant, since 270 / 100000 is that small.
    camera.transform().setPosition({at.reference.x / 2.0f, at.reference.y / 2.0f, -100000.0f});

    auto& canvasObject = scene.createRect("HomeCanvas");
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.setReferenceResolution(at.reference);
    // Weighs the screen's width and height equally when scaling, so an unusual screen shape is met
    // half way on both.
    canvas.setMatchWidthOrHeight(0.5f);

    image(stretched(scene, &canvasObject, "Background"), "ui/white", face.felt).setRaycastTarget(false);
    // Centred on the cards and larger than either reference screen is long, so that the light
    // reaches past the edges.
    auto& light = centred(scene, &canvasObject, "TableLight", at.cardsPosition, {1100.0f, 1100.0f});
    auto& lightImage = light.addComponent<engine::Image>();
    lightImage.setSprite(services.pictures.sprite(homeart::tableLight));
    lightImage.setColor(Color{1.0f, 1.0f, 1.0f, 0.22f});
    lightImage.setRaycastTarget(false);

    // Holds the parts that belong together as the home screen, so that the help pages can hide
    // them with one object. The background and the light stay outside it.
    auto& content = stretched(scene, &canvasObject, "Content");
    content.addComponent<engine::CanvasGroup>();

    auto& controllerObject = scene.create("HomeScreenController");
    auto& controller = controllerObject.addComponent<HomeScreenController>();
    controller.audioModel = &homeAudio;
    controller.scenes = &services.scenes;
    controller.store = &services.store;
    controller.input = &services.input;
    // The same colour as the table behind the home screen.
    controller.transitionColor = face.felt;

    auto& logo = rect(scene, &content, "Logo", {0.5f, 1.0f}, at.logoPosition, at.logoSize);
    // The pulse has an object inside the logo because the card mover gets the logo's own
    // transform; on one object the two would write over each other's scale.
    auto& pulse = stretched(scene, &logo, "Pulse");
    auto& pulseAnim = pulse.addComponent<Varnex::AnimAutoScale>();
    // A swing of 1.5 percent either way: a logo 500 units wide varies between 492.5 and 507.5.
    pulseAnim.animMin = {0.985f, 0.985f, 1.0f};
    pulseAnim.animMax = {1.015f, 1.015f, 1.0f};
    pulseAnim.animPeriod = 1.6f;
    pulseAnim.animMode = foundation::Anims::Modes::EaseInOut;
    auto& cardsArea =
        centred(scene, &content, "Cards", at.cardsPosition, {at.reference.x, at.cardSize.y * 1.4f});

    auto& mover = scene.create("HomeCardMover").addComponent<HomeCardMover>();
    mover.audioModel = &homeAudio;
    mover.store = &services.store;
    mover.dorv = &logo.transform();
    mover.dorvAnimAfter = &pulseAnim;

    for (Product p : kind.products) {
        const HomeProduct& product = homeProduct(p);
        const std::string name(AppModel::nameOf(p));
        // An entry that holds an empty function is treated below like no entry at all, and the
        // product gets the shared logo and fan.
        const auto intro = intros.find(p);
        auto& fan = stretched(scene, &cardsArea, name + "Cards");
        SceneObject* titleObject = nullptr;
        std::vector<engine::Transform*> cards;
        if (intro != intros.end() && intro->second) {
            // The game's intro takes the logo's place, outside the logo's pulse, and leaves the
            // shared intro no cards: that intro then runs nothing but the music.
            titleObject = &stretched(scene, &logo, name + "Title");
            // The fan is still empty here, and filling it is up to the game's intro. The intro
            // runs while the scene is being built, before the controller's panels are set.
            intro->second(HomeIntroSite{scene, *titleObject, fan, camera.transform(), services.pictures,
                                        homeAudio, product});
        } else {
            // Placed under the pulse, so the shared logo swells and shrinks, unlike the title of a
            // game with its own intro.
            titleObject = &titlePanel(scene, pulse, services.pictures, product, at);
            cards = cardFan(scene, fan, camera.transform(), product, at);
        }
        auto& title = *titleObject;
        HomeScreenController::Panels panels{&title, &fan};
        if (const HomeProductSlot* slot = homeProductSlot(p)) {
            // The row names a member of the controller and one of the mover, and both are filled
            // through it. Two products that share a list, as Flenz21 and Klondike share the card
            // list, must not be in one scene, or the later one would replace the cards of the
            // earlier. The same goes for products without a row.
            controller.*slot->panels = panels;
            mover.*slot->cards = cards;
        } else {
            // A product with a home scene of its own: its panels stay as built.
            mover.*fallbackCards = cards;
        }
        // Only the shown product's panels are visible before the controller's first frame.
        title.setActive(p == shown);
        fan.setActive(p == shown);
    }

    // Both panels are built at the same place. The controller receives the two of them as
    // soloPanel and multiplayerPanel.
    auto solo = playPanel(scene, content, "SoloPanel", at, "PLAY", buttonGreen, controller, kind.play);
    auto tourney = playPanel(scene, content, "MultiplayerPanel", at, "PLAY TOURNAMENT", tourneyGold,
                             controller, &HomeScreenController::PlayMultiplayer);
    controller.soloPanel = solo.panel;
    controller.multiplayerPanel = tourney.panel;
    mover.buttons = solo.buttons;
    // The buttons grow into place rather than shrink into it: grown past their size they would
    // overlap, and the last drawn would take the taps meant for its neighbours.
    mover.buttonScaleMin = 0.4f;
    // The mover gets the buttons of both panels, solo first, six in all, whichever panel is
    // showing.
    mover.buttons.insert(mover.buttons.end(), tourney.buttons.begin(), tourney.buttons.end());

    auto& tagline =
        label(centred(scene, &content, "Tagline", at.taglinePosition, {at.playSize.x + 100.0f, 36.0f}),
              "Beat the clock, top your best score", 21.0f, Color{1.0f, 1.0f, 1.0f, 0.85f});
    mover.buttonLabel = &tagline;
    auto& promotionArea =
        centred(scene, &content, promotionAnchorName, at.promotionPosition, at.promotionSize);

    // Each round button is anchored to a top corner and set 58 units in from both edges, so it
    // keeps to its corner on any screen shape.
    auto& settingsButton =
        roundIconButton(scene, content, "SettingsButton", {1.0f, 1.0f}, {-58.0f, -58.0f}, "icon/settings");
    auto& rulesButton =
        roundIconButton(scene, content, "HelpButton", {0.0f, 1.0f}, {58.0f, -58.0f}, "icon/help");
    rulesButton.onClick().add([&controller] { controller.showRules(); });
    // The sound state at a glance, on the settings button.
    auto& badge =
        rect(scene, &settingsButton.sceneObject(), "SoundBadge", {1.0f, 0.0f}, {-6.0f, 8.0f}, {32.0f, 32.0f});
    image(badge, "ui/dot", face.felt).setRaycastTarget(false);
    // The two icons lie on the same spot, and the audio panel receives them below as its on and
    // off images. Neither they nor the badge take taps, so a tap there still reaches the settings
    // button.
    auto& soundOn =
        image(centred(scene, &badge, "on", {0.0f, 0.0f}, {24.0f, 24.0f}), "icon/sound_on", Color::white());
    auto& soundOff =
        image(centred(scene, &badge, "off", {0.0f, 0.0f}, {24.0f, 24.0f}), "icon/sound_off", Color::white());
    soundOn.setRaycastTarget(false);
    soundOff.setRaycastTarget(false);
    mover.scaleInParents = {&settingsButton.transform(), &rulesButton.transform()};

    // The settings window and the help pages are laid out for the portrait screen; a landscape
    // screen shows them on a canvas of their own that fits that screen's height.
    SceneObject* popups = &canvasObject;
    if (kind.landscape) {
        popups = &scene.createRect("HomePopupCanvas");
        auto& popupCanvas = popups->addComponent<engine::Canvas>();
        // The portrait layout is fitted by height alone: on a screen 960 by 540 it is scaled by
        // 540 / 960 = 0.5625.
        popupCanvas.setReferenceResolution(portrait.reference);
        popupCanvas.setMatchWidthOrHeight(1.0f);
        // One above the home canvas, so that the popups are drawn over it.
        popupCanvas.setSortingOrder(canvas.sortingOrder() + 1);
    }
    // Built on the popup canvas, while the button that opens it and the badge it updates stay on
    // the home canvas. The panel is linked to both by pointers.
    auto settings = buildAudioPanel(scene, popups, services.pictures, services.store, &homeAudio);
    AudioPanel& panel = *settings.panel;
    panel.panelToggleBtn = &settingsButton;
    panel.masterToggleOnImage = &soundOn;
    panel.masterToggleOffImage = &soundOff;
    settingsButton.onClick().add([&panel] { panel.show(); });
    controller.audioPanel = &panel;
    mover.audioPanel = &panel;

    // Both sets of pages come from the shown product alone, even when the scene carries several,
    // and the product's intro cards serve as their pictures.
    controller.basicRules =
        helpPages(scene, *popups, services, face.rules, face.introCards, content, helpSounds);
    controller.scoreGuide =
        helpPages(scene, *popups, services, face.scoring, face.introCards, content, helpSounds);

    // The opening overlay: the suits on the studio's cream, then the table.
    auto& overlay = stretched(scene, &canvasObject, "Overlay");
    // The cream and the suits with the title have a canvas group each, and the controller receives
    // both parents, so the two layers can fade at different times.
    auto& overlayBackground = stretched(scene, &overlay, "OverlayBG");
    overlayBackground.addComponent<engine::CanvasGroup>();
    // Unlike the table's background, this image keeps its part in the tap test.
    auto& overlayImage = image(overlayBackground, "ui/white", splashCream);
    auto& overlayForeground = stretched(scene, &overlay, "OverlayFG");
    overlayForeground.addComponent<engine::CanvasGroup>();
    auto& suitsObject = centred(scene, &overlayForeground, "Suits", {0.0f, 20.0f}, {320.0f, 80.0f});
    auto& suits = suitsObject.addComponent<engine::Image>();
    suits.setSprite(services.pictures.sprite(homeart::suits));
    suits.setRaycastTarget(false);
    auto& overlayTitle = label(centred(scene, &overlayForeground, "Title", {0.0f, -56.0f}, {480.0f, 50.0f}),
                               AppModel::ProductName(shown), 30.0f, rgb(0x3A3A3A));
    overlayTitle.setFontStyle(engine::FontStyle::Bold);
    controller.overlayBG = &overlayImage;
    // Only the suits are in this list. The title below them is reached through the foreground's
    // parent.
    controller.overlayFG = {&suits};
    controller.overlayBGParent = &overlayBackground;
    controller.overlayFGParent = &overlayForeground;
    controller.overlayColorBG = splashCream;
    controller.overlayColorFG = Color::white();

    // Last, so the promotion panel lies over everything else when it is pulled down.
    buildHomePromotions(scene, canvasObject, promotionArea, services.pictures);
}

// Nothing is built here: each kind gets a function that builds its scene when the scene manager
// runs it.
void registerHomeScenes(engine::Engine& engine, HomeIntros intros) {
    HomeSceneServices services{engine.scenes(), engine.store(), engine.input(), engine.pictures()};
    // All the scenes share one constant map of intros, which lives as long as a registered
    // function holds it.
    auto shared = std::make_shared<const HomeIntros>(std::move(intros));
    // The function is kept after this loop has ended, so it takes its own copies of the services
    // and the kind instead of references.
    for (const auto& kind : homeSceneKinds())
        engine.scenes().add(kind.name, [services, kind, shared](engine::Scene& scene) {
            buildHomeScene(scene, services, kind, *shared);
        });
}

}  // namespace app
