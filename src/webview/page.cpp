/*
 * Keeps one web page in an offscreen GTK window and turns WebKit's signals into news for its
 * listener. The constructor builds the window and the view, connects the signals and only then
 * loads the address; navigations and responses pass through DecidePolicy, and failures meet in
 * ShowFailure, which loads a notice in place of the page. Two flags tie the handlers together:
 * has_content_ holds back picture news until a load has been committed, and
 * loading_failure_notice_ keeps the notice's own load from being told as a request. Clicks go in
 * as made-up GDK events and scrolls as a script, and Paint copies the window's surface out.
 */
#include "webview/page.h"

#include <fmt/core.h>

#include <utility>

namespace webview {
namespace {

using Kind = platform::WebMessage::Kind;

// A printf format: the first %s takes the reason, the second the address. A literal percent sign
// added to the style would have to be doubled.
constexpr char kFailureNotice[] = R"(<body style="font-family: sans-serif; color: #445;
  text-align: center; margin: 30vh 1.5em 0; overflow-wrap: anywhere">
  <h3>The page could not be loaded</h3><p>%s</p><p style="color: #778; font-size: small">%s</p>)";

// Scrolls the innermost thing under the point that can still move that way.
constexpr char kScrollScript[] = R"(((x, y, left, top) => {{
  const by = {{left, top, behavior: 'instant'}};
  for (let it = document.elementFromPoint(x, y); it; it = it.parentElement) {{
    if (!/auto|scroll/.test(getComputedStyle(it).overflow)) continue;
    const place = () => Math.abs(left) > Math.abs(top) ? it.scrollLeft : it.scrollTop;
    const before = place();
    it.scrollBy(by);
    if (place() != before) return;
  }}
  window.scrollBy(by);
}})({}, {}, {}, {}))";

bool IsWebAddress(const char* address) {
  const char* scheme = g_uri_peek_scheme(address);
  return g_strcmp0(scheme, "http") == 0 || g_strcmp0(scheme, "https") == 0;
}

// `handler` is a lambda without captures, whose last parameter takes `page`.
template <class Handler>
void On(gpointer source, const char* signal, Page* page, Handler handler) {
  // The plus turns the lambda into a plain function pointer, which fails to compile if it
  // captures. The cast then hides its type, so nothing but care keeps a handler's parameters in
  // line with its signal.
  g_signal_connect(source, signal, G_CALLBACK(+handler), page);
}

WebKitWebView* MakeView(WebKitWebContext* context, double zoom) {
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_media(settings, FALSE);
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_fullscreen(settings, FALSE);
  webkit_web_view_set_is_muted(view, TRUE);
  webkit_web_view_set_zoom_level(view, zoom);
  return view;
}

}  // namespace

// The opening's x and y are the window's size here. An address that Load turns down reaches the
// listener before this constructor returns, so the listener must not count on the caller having
// the finished Page.
Page::Page(WebKitWebContext* context, const platform::WebMessage& opening, Listener listener)
    : listener_(std::move(listener)),
      window_(gtk_offscreen_window_new()),
      view_(MakeView(context, opening.zoom)) {
  gtk_window_set_default_size(GTK_WINDOW(window_), opening.x, opening.y);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  Connect();
  gtk_widget_show_all(window_);
  Load(opening.address.data());
}

Page::~Page() {
  // First of all, since ending the web process can itself emit "web-process-terminated", and the
  // listener would hear of a crash from a page that is being closed.
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(window_, this);
  // Or a script that never ends would keep its process busy.
  webkit_web_view_terminate_web_process(view_);
  // Takes the view with it, as the window's child.
  gtk_widget_destroy(window_);
}

void Page::Connect() {
  On(window_, "damage-event", this, [](GtkWidget*, GdkEvent*, Page* page) -> gboolean {
    if (page->has_content_) page->listener_(Kind::kPicture);
    return FALSE;
  });
  On(view_, "decide-policy", this,
     [](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
        Page* page) -> gboolean { return page->DecidePolicy(decision, type); });
  On(view_, "load-changed", this, [](WebKitWebView*, WebKitLoadEvent event, Page* page) {
    // The exchange clears the flag as it reads it, so it silences one start only: the notice's.
    // The next link that is followed is told as kRequested again.
    if (event == WEBKIT_LOAD_STARTED && !std::exchange(page->loading_failure_notice_, false)) {
      page->listener_(Kind::kRequested);
    }
    if (event == WEBKIT_LOAD_COMMITTED) page->has_content_ = true;
    // What was drawn before the commit went unreported, so a fresh draw is asked for, whose damage
    // then reaches the listener.
    if (page->has_content_) gtk_widget_queue_draw(page->window_);
  });
  On(view_, "load-failed", this,
     [](WebKitWebView*, WebKitLoadEvent, char* address, GError* error, Page* page) -> gboolean {
       // A load that gave way to another, or a download that was refused, leaves the page be.
       const bool cancelled =
           g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
       // Without content there is no page to fall back on, so the same refusal shows the notice.
       const bool refused = error->domain == WEBKIT_POLICY_ERROR && page->has_content_;
       if (!cancelled && !refused) page->ShowFailure(address, error->message);
       return TRUE;
     });
  On(view_, "web-process-terminated", this,
     [](WebKitWebView*, WebKitWebProcessTerminationReason, Page* page) {
       page->listener_(Kind::kCrashed);
     });
  // Each of these would open a window or a dialog. Claiming to have handled it declines it.
  for (const char* signal : {"script-dialog", "run-file-chooser", "run-color-chooser", "print",
                             "authenticate", "show-notification", "show-option-menu"}) {
    On(view_, signal, this, []() -> gboolean { return TRUE; });
  }
}

void Page::Load(const std::string& address) {
  if (IsWebAddress(address.c_str())) {
    webkit_web_view_load_uri(view_, address.c_str());
  } else {
    ShowFailure(address, "Only http and https addresses can be opened.");
  }
}

// Settles each decision itself, by use or ignore, and so returns true to keep WebKit's default
// handling out.
bool Page::DecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  bool allowed = false;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    allowed = webkit_response_policy_decision_is_mime_type_supported(
        WEBKIT_RESPONSE_POLICY_DECISION(decision));
  } else {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      // Empty frames and our own notice live at "about:".
      allowed = IsWebAddress(address) || g_str_has_prefix(address, "about:");
    } else if (IsWebAddress(address) && webkit_navigation_action_is_user_gesture(action)) {
      // A new window without a user's gesture, such as a script's pop-up, gets nothing. Either way
      // `allowed` stays false, so no second view is made.
      Load(address);  // A link to a new window is followed in this one.
    }
  }
  if (allowed) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return true;
}

void Page::ShowFailure(const std::string& address, const char* reason) {
  listener_(Kind::kRequestFailed);
  // Set before the load, whose start signal looks for it. With no base address the notice counts
  // as "about:blank", which DecidePolicy lets through.
  loading_failure_notice_ = true;
  // Escapes both strings, so that markup in an address is shown as text and not run as part of the
  // notice.
  char* notice = g_markup_printf_escaped(kFailureNotice, reason, address.c_str());
  webkit_web_view_load_html(view_, notice, nullptr);
  g_free(notice);
}

void Page::Click(int x, int y) {
  SendButton(GDK_BUTTON_PRESS, x, y);
  SendButton(GDK_BUTTON_RELEASE, x, y);
}

void Page::SendButton(GdkEventType type, int x, int y) {
  GdkEvent* event = gdk_event_new(type);
  // Freeing the event drops a reference to its window, so it is given one of its own. The window
  // exists because the constructor has shown the widgets.
  event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(view_))));
  event->button.time = static_cast<guint32>(g_get_monotonic_time() / 1000);
  event->button.button = GDK_BUTTON_PRIMARY;
  event->button.x = x;
  event->button.y = y;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(event, gdk_seat_get_pointer(seat));
  gtk_widget_event(GTK_WIDGET(view_), event);
  gdk_event_free(event);
}

void Page::Scroll(int x, int y, double dx, double dy) {
  const double zoom = webkit_web_view_get_zoom_level(view_);
  // The page counts in its own pixels, before zoom: at a zoom of 2, a point at 300 becomes 150 and
  // a scroll by 120 becomes 60. Click needs no such step, since its events are in the window's
  // pixels.
  const std::string script = fmt::format(kScrollScript, x / zoom, y / zoom, dx / zoom, dy / zoom);
  // In a world of its own, where the page's scripts cannot have changed what it calls.
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, "game", nullptr, nullptr, nullptr,
                                      nullptr);
}

void Page::Paint(cairo_surface_t* target) const {
  cairo_t* painter = cairo_create(target);
  // White goes under the page, or parts that the page leaves transparent would show the target's
  // last picture.
  cairo_set_source_rgb(painter, 1, 1, 1);
  cairo_paint(painter);
  cairo_set_source_surface(painter, gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window_)),
                           0, 0);
  cairo_paint(painter);
  cairo_destroy(painter);
  cairo_surface_flush(target);
}

}  // namespace webview
