#pragma once

#include "model/EditorListener.h"

namespace tintwright {

// Whether any save of the run ended "Not Saved", for the run's exit status. Told as an editor listener.
class SaveFailures : public EditorListener {
public:
    bool any() const { return m_any; }

    void editorDidFinishSave(const SaveOutcome& outcome) override;

private:
    bool m_any { false };
};

}
