/*
 * Latches the first failed save; later successes do not clear it.
 */
#include "app/SaveFailures.h"

#include "model/SaveOutcome.h"

namespace tintwright {

void SaveFailures::editorDidFinishSave(const SaveOutcome& outcome)
{
    m_any = m_any || !outcome.succeeded();
}

}
