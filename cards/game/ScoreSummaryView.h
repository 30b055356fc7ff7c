#pragma once

#include "app/sound/SummaryAudioModel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Button;
class Image;
class SceneManager;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cards {

class IGameControllerDelegate;

// The pop-up every game opens when a round ends: over a dimming backdrop a window names why the
// game ended and builds the score up row by row, each row with its own sound, then shows Submit
// inside a match, else Restart and Quit. A shown button with an auto-press fuse presses itself
// when the fuse runs out. The summaries of several games derive from it and replace the staged
// display with their own.
class ScoreSummaryView : public engine::Component {
public:
    enum class EndGameReason { Unknown = 0, Timeout = 1, NoMoves = 2, Manual = 3, Complete = 4 };
    // The rows' sounds; set by the scene.
    engine::Ref<app::SummaryAudioModel> audioModel;
    // Where Quit loads the home scene; set by the scene. Without it Quit only hides the summary.
    engine::SceneManager* scenes = nullptr;

    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::SceneObject> popupWindow;
    engine::Ref<engine::TextLabel> windowTitle;
    engine::Ref<engine::TextLabel> scoreValue;
    engine::Ref<engine::TextLabel> scoreLabel;
    engine::Ref<engine::TextLabel> timeValue;
    engine::Ref<engine::TextLabel> timeLabel;
    // Only ever hidden.
    engine::Ref<engine::TextLabel> timeSubtext;
    // The cards row exists only when its value is set.
    engine::Ref<engine::TextLabel> cardsValue;
    engine::Ref<engine::TextLabel> cardsLabel;
    engine::Ref<engine::Image> finalSeparator;
    engine::Ref<engine::TextLabel> finalValue;
    engine::Ref<engine::TextLabel> finalLabel;
    // Only ever hidden.
    engine::Ref<engine::TextLabel> finalSubtext;
    // The day row shows only when its label is set; its value is always filled in.
    engine::Ref<engine::TextLabel> dayScoreValue;
    engine::Ref<engine::TextLabel> dayScoreLabel;
    engine::Ref<engine::TextLabel> dayScoreNew;
    engine::Ref<engine::TextLabel> highScoreValue;
    engine::Ref<engine::TextLabel> highScoreLabel;
    engine::Ref<engine::TextLabel> highScoreNew;
    engine::Ref<engine::Button> submitBtn;
    engine::Ref<engine::Button> quitBtn;
    engine::Ref<engine::Button> restartBtn;
    float springSpeed = 0.8f;
    // Base length of every fade; subclasses may change it before showing.
    float animSpeed = 0.3f;
    // Scene options this class never reads.
    bool showStages = true;
    bool showFinalSubtext = false;
    engine::Color transitionColor = engine::Color::black();
    // From show until the first button is handled.
    bool isVisible = false;

    // The controller that receives Submit and Restart. A controller destroyed with its scene
    // counts as none.
    IGameControllerDelegate* gameDelegate() const;
    void setGameDelegate(IGameControllerDelegate* del);

    virtual void hideRows();
    // The caller activates the view first. finalScore contains the time bonus and the cards
    // bonus; highScore and topScoreToday already count this game.
    virtual void show(IGameControllerDelegate* del, EndGameReason reason, int finalScore, int scoreFromTime,
                      int bonusCardScore, int highScore, int topScoreToday);
    virtual void hide(bool animated);

    // Submit only while a tournament match is in progress, else Restart and Quit.
    void setupButton();
    void setTitle(EndGameReason reason);
    static const char* title(EndGameReason reason);
    // Starts every auto-press fuse on an active button inside the view; a delay of 0 or less
    // lets each fuse take its own.
    void startFuses(float delay);
    void stopFuses();
    // The button handlers: only while visible, and only the first of them.
    void saveGame();
    void newGame();
    // Loads the product's home scene behind the curtain in transitionColor.
    void exitGame();
    void setTransitionColor(engine::Color c) { transitionColor = c; }
    // The staged summaries' window: the backdrop fades in, then the title.
    engine::Sequence showWindow();
    // Fades in each shown button, which then takes presses, starts their fuses, and waits one
    // animSpeed.
    engine::Sequence showButtons();

protected:
    engine::Sequence showFull(int finalScore, int scoreFromTime, int bonusCardScore, int highScore,
                              int topScoreToday);
    void play(app::AudioModel::Source app::SummaryAudioModel::*sound);
    // Clears isVisible, stops the staged display and hides the window; false when not visible.
    bool leave();
    // The score rows in their order, each with its sound: the points, a bonus row when
    // `bonusValue` is set (the cards bonus, or a game's own), the time bonus with the separator
    // sliding in, the final score, the day's best when it has a label and the all-time best.
    engine::Sequence showScoreRows(engine::Ref<engine::TextLabel> bonusLabel,
                                   engine::Ref<engine::TextLabel> bonusValue, bool newToday, bool newHigh);
    // One row: the label fades in, the value a third of a fade later, and one and a half fades
    // pass.
    engine::Sequence scoreRow(engine::Ref<engine::TextLabel> label, engine::Ref<engine::TextLabel> value);
    // A best-score row: yellow with its badge and the new-best sound when `reached`, else grey.
    engine::Sequence bestRow(engine::Ref<engine::TextLabel> label, engine::Ref<engine::TextLabel> value,
                             engine::Ref<engine::TextLabel> badge, bool reached);

private:

    IGameControllerDelegate* gameDelegate_ = nullptr;
    engine::Ref<engine::Component> delegateLife_;
};

}  // namespace cards
