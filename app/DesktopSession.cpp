/*
 * Ties the editor's choices, the photo's session and the saved copy on disk to the window.
 * hasUnsavedChanges, drawn from the choice history and the photo, decides both the title's mark
 * and whether going on must ask first. An ordinary save passes through savedCopyUnchanged, which
 * holds it back when the file changed underneath; the answer then reloads that file, or backs it
 * up and saves past the check. A close that comes during a save is parked in
 * CloseQuestion::afterSave and decided anew when the save ends.
 */
#include "app/DesktopSession.h"

#include "app/WindowTitle.h"
#include "editor/CustomViewController.h"
#include "model/SaveOutcome.h"
#include "model/ThemeLock.h"
#include "model/HexColor.h"
#include "model/ThemeModel.h"
#include "panels/BackgroundSession.h"
#include "platform/core/BackupGenerations.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <optional>
#include <string>

namespace tintwright {

DesktopSession::DesktopSession(ui::Window& window, const std::shared_ptr<CustomViewController>& editor,
    std::shared_ptr<BackgroundSession> background)
    : m_window(window)
    , m_editor(*editor)
    , m_background(std::move(background))
    , m_history(std::make_shared<ChoiceHistory>([this] { showTitle(); }))
    , m_closeQuestion(std::make_shared<CloseQuestion>([this] { return m_editor.save(); }, closeWindow))
    , m_savedCopyWatch(std::make_shared<SavedCopyWatch>(ThemeLocations::current().savedCopy()))
    , m_changedCopyQuestion(std::make_unique<ChangedCopyQuestion>([this] { reloadSavedCopy(); },
          [this] { saveOverSavedCopy(); }))
{
    m_editor.addListener(m_history);
    // Added after the history, which must have taken in a save's outcome before an afterSave
    // continuation asks hasUnsavedChanges.
    m_editor.addListener(m_closeQuestion);
    m_editor.addListener(m_savedCopyWatch);
    m_editor.setSaveCheck([this] { return savedCopyUnchanged(); });
    if (m_background)
        m_background->onUnsavedChange = [this] { showTitle(); };
    showTitle();
}

DesktopSession::~DesktopSession()
{
    // The editor and the photo's session can outlive this object, and these callbacks capture
    // `this`. The listeners need no such step, being held weakly.
    m_editor.setSaveCheck({});
    if (m_background)
        m_background->onUnsavedChange = nullptr;
}

bool DesktopSession::hasUnsavedChanges() const
{
    return m_history->hasUnsavedChoices() || (m_background && m_background->hasUnsavedChange());
}

void DesktopSession::applyAsOneStep(const std::vector<KeyChange>& changes, std::optional<double> dim)
{
    if (!m_editor.isAtRest())
        return;
    // The veil's old value is read before anything changes, so that undo can bring it back.
    // Without a photo the wanted dim is ignored. Two colours and a dim given together make one
    // step to undo.
    std::optional<ChoiceHistory::DimChange> dimChange;
    if (dim && m_background && m_background->hasPhoto())
        dimChange = ChoiceHistory::DimChange { .before = m_background->placement().dim, .after = *dim };
    m_history->asOneStep(
        [&] {
            for (const auto& change : changes) {
                for (const auto& record : m_editor.elements()) {
                    if (record->key != change.key || record->isOptionElement())
                        continue;
                    // The colour is set on a copy, leaving the editor's own record to applyChoice.
                    // Only the first record with the key that is no option element is changed; a
                    // key without one is passed over.
                    ThemeElement chosen = *record;
                    chosen.color = HexColor::hexStringForColor(change.color);
                    m_editor.applyChoice(chosen);
                    break;
                }
            }
            if (dimChange)
                m_background->setDim(dimChange->after);
        },
        dimChange);
}

bool DesktopSession::savedCopyUnchanged()
{
    if (!m_savedCopyWatch->changedOnDisk())
        return true;
    // Returning false stops this save; it is the answer to the question that goes on, by reloading
    // or by saving over the copy.
    m_changedCopyQuestion->ask();
    return false;
}

void DesktopSession::windowDidGainFocus()
{
    // Asks only about a change not noticed before, so that coming back to the window repeatedly
    // does not repeat the question. A save, by contrast, asks as long as the copy differs.
    if (m_editor.isAtRest() && m_savedCopyWatch->changedOnDiskUnnoticed())
        m_changedCopyQuestion->ask();
}

void DesktopSession::reloadSavedCopy()
{
    // Read before anything is cancelled: if it fails, the editor keeps its choices and whatever is
    // open over it.
    auto catalogue = ThemeModel::readDefaultCatalogue();
    if (!catalogue.ok()) {
        core::log("Not reloaded: {}", catalogue.failure().message());
        return;
    }
    m_editor.cancelChoice();
    m_editor.reloadFromSavedCopy(std::move(*catalogue));
}

void DesktopSession::saveOverSavedCopy()
{
    // The copy on disk becomes the newest backup under the theme's lock, so that no import moves the
    // backups along meanwhile; the save then takes the lock again.
    auto locations = ThemeLocations::current();
    // The lambda bounds the lock, which is released on its return, before the save below needs it;
    // TRY likewise leaves only the lambda, handing its failure to `kept`.
    auto kept = [&]() -> core::Result<void> {
        auto lock = ThemeLock::take(locations, core::FolderLock::Access::Exclusive);
        if (!lock.ok())
            return lock.failure().withPath(locations.savedCopyFolder);
        // Nothing to keep where no saved copy can be read.
        if (auto onDisk = core::Files::readFile(locations.savedCopy()); onDisk.ok())
            TRY(core::BackupGenerations(locations.savedCopy()).keep(*onDisk));
        return {};
    }();
    if (!kept.ok()) {
        auto failure = SaveOutcome::notSaved(kept.failure());
        core::log("{}", failure.alertMessage());
        std::make_shared<ui::AlertView>(failure.alertTitle(), failure.alertMessage(),
            std::string(SaveOutcome::okButtonTitle))
            ->show();
        return;
    }
    // The ordinary save would run savedCopyUnchanged, find the same difference and ask again.
    m_editor.saveWithoutCheck();
}

void DesktopSession::closeWindow()
{
    if (auto* application = ui::Application::shared())
        application->close();
}

void DesktopSession::showTitle()
{
    // A name that is missing or not a string reaches the title as empty text instead of making get
    // throw.
    core::Value name = m_editor.themeDictionary().value("name", core::Value());
    m_window.setTitle(WindowTitle::text(name.is_string() ? name.get<std::string>() : std::string(),
        hasUnsavedChanges()));
}

bool DesktopSession::shouldClose()
{
    // A save under way is never cut short: once it has finished, the close is decided on what it left
    // unsaved (nothing, when it succeeded).
    if (m_editor.isSaving()) {
        // The window's own request was already answered false, so when the second look finds
        // nothing unsaved, the window has to be closed from here.
        m_closeQuestion->afterSave([this] {
            if (shouldClose())
                closeWindow();
        });
        return false;
    }
    if (!hasUnsavedChanges())
        return true;
    m_closeQuestion->ask();
    return false;
}

void DesktopSession::proceedWhenSaved(std::string_view message, std::function<void()> proceed)
{
    if (m_editor.isSaving()) {
        // The message is copied into a string because the caller's text may be gone by the time
        // the save ends.
        m_closeQuestion->afterSave([this, message = std::string(message), proceed = std::move(proceed)]() mutable {
            proceedWhenSaved(message, std::move(proceed));
        });
        return;
    }
    if (!hasUnsavedChanges()) {
        proceed();
        return;
    }
    m_closeQuestion->askBefore(message, std::move(proceed));
}

void DesktopSession::themeDidChange()
{
    m_savedCopyWatch->watch(ThemeLocations::current().savedCopy());
    showTitle();
}

void DesktopSession::perform(ui::Shortcut shortcut)
{
    if (shortcut == ui::Shortcut::Cancel) {
        // What shows on top answers: an alert (the close question over the picker, say) first.
        if (auto alert = ui::AlertView::topmostIn(m_window))
            alert->cancel();
        else
            m_editor.cancelChoice();
        return;
    }
    // The others act on the editor's own screen, never on what lies over it.
    if (!m_editor.isAtRest())
        return;
    auto apply = [this](const ThemeElement& record) { m_editor.applyChoice(record); };
    // Undo and redo hand back a record or a dim through these two; with no photo session a dim has
    // nowhere to go and is dropped.
    auto applyDim = [this](double dim) {
        if (m_background)
            m_background->setDim(dim);
    };
    if (shortcut == ui::Shortcut::Save)
        m_editor.save();
    else if (shortcut == ui::Shortcut::Undo)
        m_history->undo(apply, applyDim);
    else if (shortcut == ui::Shortcut::Redo)
        m_history->redo(apply, applyDim);
}

}
