#pragma once

// The components under test live in a real application driven by the headless host, on the shared
// white screen: whatever a test adds goes into the root controller's view.

#include "tests/support/HeadlessScreen.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/ViewSearch.h"

namespace ui_test {

using testsupport::centerOf;
using testsupport::near;
using testsupport::Pixel;

using ComponentFixture = testsupport::HeadlessScreenTest;

}
