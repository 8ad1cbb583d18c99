#pragma once

// The editor's parts, for the tests and benchmarks that look at its screen from inside. The program's
// own code goes through CustomViewController.h alone.

#include "editor/CustomViewController.h"
#include "picker/ColorPickerViewController.h"

namespace tintwright {

// Each call returns the phone's field of that name, read-only (CustomViewController.h says what each
// is). Valid while the editor lives.
class CustomViewController::Parts {
public:
    explicit Parts(const CustomViewController& editor) : m_editor(editor) { }

    const std::shared_ptr<ui::View>& hiddenView() const { return m_editor.hiddenView; }
    const std::shared_ptr<ui::Label>& appVersion() const { return m_editor.appVersion; }
    const std::shared_ptr<ui::View>& bgView() const { return m_editor.bgView; }
    const std::shared_ptr<BlurView>& topView() const { return m_editor.topView; }
    const std::shared_ptr<ui::TableView>& tableView() const { return m_editor.tableView; }
    const std::shared_ptr<ColorPickerViewController>& colorPickerView() const { return m_editor.colorPickerView; }
    const std::shared_ptr<ui::NavigationController>& colorPickerNavController() const { return m_editor.colorPickerNavController; }
    const std::shared_ptr<BlurView>& bottomView() const { return m_editor.bottomView; }
    const std::shared_ptr<ui::Button>& saveButton() const { return m_editor.saveButton; }
    const std::shared_ptr<core::DispatchQueue>& saveFileQueue() const { return m_editor.saveFileQueue; }
    const std::shared_ptr<ui::View>& loadingView() const { return m_editor.loadingView; }
    const std::shared_ptr<ui::Label>& loadingLabel() const { return m_editor.loadingLabel; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinningIndicator() const { return m_editor.spinningIndicator; }
    const std::optional<ui::IndexPath>& savedIndexPath() const { return m_editor.savedIndexPath; }

private:
    const CustomViewController& m_editor;
};

inline CustomViewController::Parts CustomViewController::parts() const { return Parts(*this); }

}
