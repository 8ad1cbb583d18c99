#pragma once

namespace tintwright {
class AppDelegate;
class CustomViewController;
}

namespace bench {

// The editor the launched delegate's window shows.
tintwright::CustomViewController& launchedEditor(tintwright::AppDelegate& delegate);

}
