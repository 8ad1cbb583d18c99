/*
 * Sends one OpenFile request to the desktop portal and turns whatever comes back into a single
 * answer for the callers waiting on it. The photo arrives by a Response signal, while the reply to
 * the call itself matters only when it is an error. Both callbacks run when GLib's default context
 * is iterated, which a repeating application timer does until the request is answered. The chooser
 * owns the request, and the callbacks and the timer hold it weakly, so dropping the chooser ends
 * the request without calling anyone.
 */
#include "panels/PortalFileChooser.h"

#include "platform/ui/Application.h"

#include <gio/gio.h>

#include <cstdlib>
#include <vector>

namespace tintwright {

namespace {

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
// How often GLib is let deliver the portal's answer while the chooser is open.
constexpr double pollInterval = 0.05;

}

// One open request: the bus, the Response signal's subscription, the completion, and the application
// timer that keeps GLib's default context turning until the answer came.
struct PortalFileChooser::Request : std::enable_shared_from_this<Request> {
    GDBusConnection* bus { nullptr };
    guint subscription { 0 };
    std::string handle;
    // More than one when further calls came in while the chooser was open.
    std::vector<Completion> completions;
    std::optional<ui::Application::TimerId> timer;
    // Set once and never cleared; it is also what makes the request count as closed.
    bool answered { false };

    ~Request()
    {
        // The timer and the subscription are withdrawn before the bus reference goes, as
        // unsubscribing still needs the connection.
        if (timer && ui::Application::shared())
            ui::Application::shared()->cancelTimer(*timer);
        if (bus && subscription)
            g_dbus_connection_signal_unsubscribe(bus, subscription);
        if (bus)
            g_object_unref(bus);
    }

    void answer(const Answer& answer)
    {
        // The signal and a failed call can both report; the first one wins, so no completion runs
        // twice.
        if (answered)
            return;
        answered = true;
        // A completion may start a new request, which replaces this one in the chooser; without
        // this reference the loop would go on over a destroyed list.
        auto keep = shared_from_this();
        for (auto& completion : completions)
            completion(answer);
    }

    void poll()
    {
        // The timer that led here has fired, so its id must not be cancelled later.
        timer.reset();
        // FALSE means not to block: this handles what is ready and returns once nothing is left.
        while (g_main_context_iteration(nullptr, FALSE)) { }
        if (answered)
            return;
        if (auto* application = ui::Application::shared())
            timer = application->scheduleTimer(pollInterval, [weak = weak_from_this()] {
                if (auto self = weak.lock())
                    self->poll();
            });
    }
};

PortalFileChooser::PortalFileChooser() = default;

PortalFileChooser::~PortalFileChooser() = default;

bool PortalFileChooser::isOpen() const
{
    return m_request && !m_request->answered;
}

void PortalFileChooser::choosePhoto(const std::string& title, Completion completion)
{
    if (isOpen()) {
        // The later title is not used, since the chooser on screen already has one.
        m_request->completions.push_back(std::move(completion));
        return;
    }
    auto request = std::make_shared<Request>();
    request->completions.push_back(std::move(completion));
    // Stored before the early answers below, so a completion that runs inside this call already
    // finds this request in place, and closed.
    m_request = request;

    // Without a session bus GLib would try to start one (dbus-launch); a desktop always has one.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        request->answer({ Answer::Kind::NoPortal, {}, "there is no session bus" });
        return;
    }
    GError* error = nullptr;
    request->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!request->bus) {
        request->answer({ Answer::Kind::NoPortal, {}, error ? error->message : "there is no session bus" });
        g_clear_error(&error);
        return;
    }

    // The portal answers on a request object whose path it derives from our name and a token of ours;
    // listening there before asking leaves no gap in which the answer could be missed.
    std::string sender = g_dbus_connection_get_unique_name(request->bus) + 1;
    for (char& c : sender)
        if (c == '.')
            c = '_';
    static unsigned counter = 0;
    std::string token = "tintwright" + std::to_string(++counter);
    // A connection named ":1.42" drops its colon and becomes "1_42", so its first request listens
    // at /org/freedesktop/portal/desktop/request/1_42/tintwright1. The counter gives the next
    // request another path, so an answer to an old one cannot reach it.
    request->handle = std::string(portalPath) + "/request/" + sender + "/" + token;

    struct Context {
        // Weak because the request owns the subscription and the subscription owns this context: a
        // strong pointer would close the circle and keep all of them alive.
        std::weak_ptr<Request> request;
    };
    request->subscription = g_dbus_connection_signal_subscribe(request->bus, portalName, "org.freedesktop.portal.Request",
        "Response", request->handle.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters, gpointer data) {
            auto self = static_cast<Context*>(data)->request.lock();
            if (!self)
                return;
            guint32 response = 2;
            GVariant* results = nullptr;
            g_variant_get(parameters, "(u@a{sv})", &response, &results);
            std::optional<std::filesystem::path> chosen;
            const gchar** uris = nullptr;
            // Only response 0 with a first URI that names a local file counts as chosen; anything
            // else is told as cancelled.
            if (response == 0 && g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
                if (gchar* path = g_filename_from_uri(uris[0], nullptr, nullptr)) {
                    chosen = path;
                    g_free(path);
                }
            }
            // The lookup allocates the array alone, its strings belong to `results`: the array is
            // freed here, and the path was copied before the results go.
            g_free(uris);
            if (results)
                g_variant_unref(results);
            if (chosen)
                self->answer({ Answer::Kind::Chosen, *chosen, {} });
            else
                self->answer({ Answer::Kind::Cancelled, {}, {} });
        },
        new Context { request }, [](gpointer data) { delete static_cast<Context*>(data); });

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    for (const char* type : { "image/jpeg", "image/png", "image/webp", "image/heic", "image/heif" })
        g_variant_builder_add(&patterns, "(us)", 1u, type);
    GVariant* filter = g_variant_new("(s@a(us))", "Photos", g_variant_builder_end(&patterns));
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_new_array(G_VARIANT_TYPE("(sa(us))"), &filter, 1));

    struct CallContext {
        std::weak_ptr<Request> request;
    };
    // On success nothing is answered here, as the user has yet to choose. The reply is still
    // fetched when the request is gone, so that it and the context are released.
    g_dbus_connection_call(request->bus, portalName, portalPath, "org.freedesktop.portal.FileChooser", "OpenFile",
        g_variant_new("(ssa{sv})", "", title.c_str(), &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        [](GObject* bus, GAsyncResult* result, gpointer data) {
            std::unique_ptr<CallContext> context(static_cast<CallContext*>(data));
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
            auto self = context->request.lock();
            if (reply)
                g_variant_unref(reply);
            if (self && error)
                self->answer({ Answer::Kind::NoPortal, {}, error->message });
            g_clear_error(&error);
        },
        new CallContext { request });
    // The first turn of the context, which also starts the timer if no answer came at once.
    request->poll();
}

}
