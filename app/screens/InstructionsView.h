#pragma once

#include <optional>
#include <vector>

#include "app/ui/DelegateRef.h"
#include "app/screens/IHelpPages.h"
#include "app/screens/IInstructionViewDelegate.h"
#include "app/screens/IPagedScrollDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class CanvasGroup;
}  // namespace engine

namespace app {

class FTUEAudioModel;
class InstructionPage;
class PagedScrollView;

// The paged help screen of the games and the home screen. While it is up it fades out the
// scene's display groups so the help stands alone; when it has closed it fades them back
// and tells its delegate. Its own object carries the canvas group that fades it.
// Closed: inactive, isShown false.
class InstructionsView : public engine::Component, public IPagedScrollDelegate, public IHelpPages {
public:
    // Stays set after it has been told.
    DelegateRef<IInstructionViewDelegate> viewDelegate;
    engine::Ref<PagedScrollView> scrollView;
    // First page first; at least one.
    std::vector<engine::Ref<InstructionPage>> pages;
    // Display groups of the scene faded out while the help is up; entries may be none.
    std::vector<engine::Ref<engine::SceneObject>> hideObjs;
    engine::Ref<FTUEAudioModel> audioModel;
    // The canvas group of each hideObjs entry, same index; collected at the first show.
    std::optional<std::vector<engine::Ref<engine::CanvasGroup>>> hideGroups;
    bool isShown = false;

    // Opens on the first page, every page set up afresh; without a delegate it tells nobody
    // when it closes.
    void showInstructions(IInstructionViewDelegate* del);
    void showInstructions() override { showInstructions(nullptr); }
    // Up and not closing.
    bool isVisible() const;
    // A 0.3 s fade, then the view goes inactive and tells its delegate; nothing while the view
    // is inactive. A second call during the fade fades again, but the first fade's end stops
    // it, so the delegate is told once.
    void hideInstructions() override;
    void pageUpdated(int page) override;

private:
    void playSound(engine::Ref<engine::AudioSource> FTUEAudioModel::*sound);
};

}  // namespace app
