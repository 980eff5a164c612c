/*
 * Shows one page frame at a time in the content panel and keeps page-change state: current, area
 * and previous page. ShowPage runs the leave-page check, then destroys every frame except the one
 * being left, hides that one and tells it where the user is going. It then builds the new frame
 * from a registered factory or the page table row, places it, translates it and prepares it, and
 * finally records the pages and notifies the shown observer. Leave rules that save another page
 * rely on that page's frame having been kept from the previous change.
 */
#include "pages/PageHost.h"

#include "controls/DisplayColours.h"
#include "interfaces/BSForms.h"
#include "pages/LeaveRules.h"
#include "pages/PageFrame.h"
#include "pages/PageServices.h"
#include "pages/SettingsSession.h"
#include "services/Translation.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>

namespace {

bool validPage(int page) { return page >= 0 && page < kPageSlots; }

// On displays of 256 colours or fewer, flat combo boxes, memos and progress bars get grey
// frames.
void greyFrames(QWidget* frame) {
  for (QComboBox* combo : frame->findChildren<QComboBox*>())
    combo->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid #808080; background: #C0C0C0; }"));
  for (QWidget* widget : frame->findChildren<QWidget*>())
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QProgressBar*>(widget))
      widget->setStyleSheet(QStringLiteral("border: 1px solid #808080;"));
}

}  // namespace

TPageHost::TPageHost(PageServices& services, QWidget* panel, std::function<void(int)> shown)
    : services_(services), panel_(panel), shown_(std::move(shown)) {}

// Null for a page outside the slots or with no live frame.
TPageFrame* TPageHost::Frame(int page) const {
  return validPage(page) ? frames_[static_cast<std::size_t>(page)].data() : nullptr;
}

TPageFrame* TPageHost::CreateFrame(int page) {
  const auto custom = factories_.find(page);
  // A registered factory wins over the page table, even when it is empty (then no frame is made).
  if (custom != factories_.end()) return custom->second ? custom->second(services_, panel_) : nullptr;
  const PageRow* row = FindPageRow(page);
  return row && row->create ? row->create(services_, panel_) : nullptr;
}

bool TPageHost::ShowPage(int page, int areaPage, int previousPage) {
  // A page change started while another runs (a message handled during a frame's creation)
  // is refused.
  if (showing_) return false;
  showing_ = true;
  // Resets showing_ on every return below, so a refused or finished change never leaves the host
  // locked.
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clearFlag{showing_};

  // Asking again for the current page skips the leave check and keeps the frame; it counts as
  // shown only when that frame exists.
  if (page == currentPage_) {
    TPageFrame* frame = Frame(page);
    if (frame) frame->ShownAgain();
    return frame != nullptr;
  }

  const int leaving = currentPage_;
  // Runs before any frame is deleted, so a rule's saves can still reach the frame left by the
  // previous change.
  LeavePageCheck(leaving, page);

  // At most two frames live: the one shown and the one being left.
  for (int i = 0; i < kPageSlots; ++i) {
    auto& slot = frames_[static_cast<std::size_t>(i)];
    // The frame being left survives this change and is deleted by the next one.
    if (i != leaving && slot) {
      delete slot.data();
      slot = nullptr;
    }
  }
  TPageFrame* leavingFrame = Frame(leaving);
  if (leavingFrame) leavingFrame->hide();
  // A widget of the hidden frame could otherwise keep holding the mouse.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (panel_) panel_->window()->update();
  if (leavingFrame) leavingFrame->Leaving(page);

  TPageFrame* frame = CreateFrame(page);
  // A frame for a page outside the slots is shown but not kept, so Frame and the cleanup loop
  // never see it.
  if (frame && validPage(page)) frames_[static_cast<std::size_t>(page)] = frame;
  if (frame && lowColourDisplay()) greyFrames(frame);
  if (frame) {
    frame->setParent(panel_);
    frame->move(0, 0);
    frame->show();
    // Each page is adapted to the language's fonts, then translated.
    AdaptFormToLanguage(frame);
    const ConsoleContext& context = services_.Context();
    if (context.translateForm) context.translateForm(frame);
    const PageRow* row = FindPageRow(page);
    if (row && row->prepared) frame->PreparePage();
  }

  // Without a given area page, or above 80, the last area page stays.
  if (areaPage != -1 && areaPage <= 80) areaPage_ = areaPage;
  // Defaults to the page just left: going from 50 to 68 with no previousPage makes 50 the previous
  // page.
  previousPage_ = previousPage != -1 ? previousPage : leaving;
  currentPage_ = page;
  if (shown_) shown_(page);
  return true;
}

void TPageHost::LeavePageCheck(int leaving, int going) {
  SettingsSession& session = services_.Session();
  const PageRow* row = FindPageRow(leaving);
  LeaveState state;
  state.settingsChanged = session.Changed();
  state.pendingSwitches = session.PendingSwitchesSet();
  state.browserChoicePending = session.BrowserChoicePending();
  state.areaPage = areaPage_;
  state.previousPage = previousPage_;
  const LeaveDecision decision = DecideLeave(row ? row->leave : nullptr, going, state);
  if (decision.ask) {
    const bool yes = services_.ShowMessageBox(Translate("¿Deseas guardar los cambios efectuados en la configuración?"),
                                              Translate("Configuración"), MB_ICONQUESTION | MB_YESNO) == IDYES;
    // row->leave is set here because DecideLeave only asks when it gets a rule.
    if (row->leave->pendingSwitches && yes) session.ApplyPendingSwitches();
    // Pages listed in the rule whose frame is gone are skipped: their changes are neither saved
    // nor discarded.
    for (int saved : row->leave->saves) {
      TPageFrame* frame = saved != 0 ? Frame(saved) : nullptr;
      if (!frame) continue;
      if (yes)
        frame->Save();
      else
        frame->Discard();
    }
  }
  if (decision.clearPendingSwitches) session.ClearPendingSwitches();
  if (decision.clearBrowserChoice) session.ClearBrowserChoice();
  // With no rule for the page left, the decision keeps nothing and the flag is cleared.
  if (!decision.flagStays) session.ClearChanged();
}

void TPageHost::WindowClosing() {
  if (TPageFrame* frame = CurrentFrame()) frame->Leaving(TPageFrame::kWindowClosing);
}

void TPageHost::DestroyFrames() {
  for (auto& slot : frames_) {
    delete slot.data();
    slot = nullptr;
  }
}
