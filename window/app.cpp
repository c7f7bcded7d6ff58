#include "window/app.h"

// GLEW must come before any other OpenGL header.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "console/whole_file.h"
#include "window/event_wait.h"
#include "window/frame.h"
#include "window/host.h"
#include "window/keys.h"
#include "window/platform.h"
#include "window/stop_signals.h"
#include "window/x_display.h"
#include "window/x_input.h"

namespace taccard {

namespace {

constexpr long long kBlinkHalfPeriodMs = 270;
// A power-of-two texture holds the 640x400 screen, for the oldest OpenGL.
constexpr int kTextureWidth = 1024;
constexpr int kTextureHeight = 512;

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool blink_visible_now() { return (now_ms() / kBlinkHalfPeriodMs) % 2 == 0; }

// Until the next blink phase begins, a millisecond late rather than early.
int ms_to_next_blink_phase() { return static_cast<int>(kBlinkHalfPeriodMs - now_ms() % kBlinkHalfPeriodMs + 1); }

#if defined(__SANITIZE_ADDRESS__)
// The OpenGL driver is unloaded when freeglut closes the display, and the leak
// check at exit could then no longer name it in its reports (its own teardown
// leaks are suppressed by name). The sanitizer build keeps it loaded to the end.
void keep_gl_driver_loaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keep_gl_driver_loaded() {}
#endif

class WindowApp : private InputSink {
public:
    explicit WindowApp(const WindowRoutine& routine) : routine_(routine), console_(host_) {}

    int run(const char* title);

    void display();
    void reshape(int width, int height);
    void special(int key) override;
    void character(char32_t c) override;
    void mouse(int button, int state, int x, int y) override;
    void closed() {
        window_gone_ = true;
        host_.close_requested(console_);
    }
    // Asks the program thread to stop as a close does and waits for it until
    // `deadline`, before the process ends without it (end_at_once).
    void stop_program_for_exit(std::chrono::steady_clock::time_point deadline);

private:
    void program_thread();
    void event_loop();
    bool shown_is_stale() const;
    DialogButton button_under(int x, int y) const;
    // Where the screen lies in the window: the drawing and the clicks use this one.
    Placement placement() const { return place_screen(width_, height_, max_viewport_width_, max_viewport_height_); }

    const WindowRoutine& routine_;
    WindowHost host_;
    Console console_;
    std::thread thread_;
    int status_ = 0;
    GLuint texture_ = 0;
    int width_ = kScreenWidth;
    int height_ = kScreenHeight;
    std::uint64_t drawn_generation_ = ~0ull;
    std::uint64_t drawn_dialog_ = ~0ull;
    bool drawn_blink_ = true;
    bool blinking_ = false;
    int max_viewport_width_ = kNoLimit;
    int max_viewport_height_ = kNoLimit;
    // The dialog last drawn: a press is on what the window shows, whatever the
    // program thread has opened since.
    std::optional<Dialog> drawn_dialog_box_;
    DialogButton pressed_ = DialogButton::None;
    std::uint64_t pressed_dialog_ = 0;  // the dialog_generation() drawn when the press was made
    // A redraw has been asked of freeglut and not yet made (it waits while the window is hidden).
    bool redraw_posted_ = false;
    bool window_gone_ = false;
};

WindowApp* g_app = nullptr;

void display_cb() { g_app->display(); }
void reshape_cb(int w, int h) { g_app->reshape(w, h); }
// freeglut's characters are Latin-1, as the input method's are up to U+00FF.
void keyboard_cb(unsigned char key, int, int) { g_app->character(key); }
void special_cb(int key, int, int) { g_app->special(key); }
void mouse_cb(int button, int state, int x, int y) { g_app->mouse(button, state, x, y); }
void close_cb() { g_app->closed(); }

// The X connection broke, or freeglut gave up: the run ends as a close ends it,
// as far as it can, and the process ends with `line` and status 1.
[[noreturn]] void end_at_once(const std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + kStopBound;
    if (g_app) g_app->stop_program_for_exit(deadline);
    std::fputs(line.c_str(), stderr);
    // A program thread still in its step leaves no half-written card file either.
    end_process_at_once(1, deadline);
}

void lost_display_cb(const char* display_name) {
    end_at_once("taccard: lost the connection to the X display \"" + std::string(display_name) +
                "\"; the run ended\n");
}

// freeglut's errors (no fitting visual, no OpenGL context) in taccard's own line.
// freeglut goes on after its error function returns, so this one does not return.
void freeglut_error_cb(const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    const char* display = std::getenv("DISPLAY");
    end_at_once("taccard: the window failed on the X display \"" + std::string(display ? display : "") +
                "\": " + text + "\n");
}

void WindowApp::program_thread() {
    try {
        routine_(console_);
    } catch (const RunEnded&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "taccard: the program stopped: %s\n", e.what());
        status_ = 1;
    } catch (...) {
        std::fprintf(stderr, "taccard: the program stopped unexpectedly\n");
        status_ = 1;
    }
    host_.mark_ended();
}

void WindowApp::stop_program_for_exit(std::chrono::steady_clock::time_point deadline) {
    if (!thread_.joinable()) return;
    host_.close_requested(console_);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (host_.wait_until_ended(std::max(left, std::chrono::milliseconds(0)))) thread_.join();
}

int WindowApp::run(const char* title) {
    set_stop_wake_fd(host_.wake_fd());
    on_lost_display(lost_display_cb);
    std::string error;
    DisplayCheck display;
    const DisplayCheck::Fault fault = display.open(error);
    if (fault == DisplayCheck::Fault::NoDisplay) {
        // Without this, freeglut's own "failed to open display" would be all one sees.
        std::fprintf(stderr,
                     "taccard: %s; taccard needs a display (X11); without a desktop, run it under Xvfb: "
                     "xvfb-run -a %s\n",
                     error.c_str(), executable_path().c_str());
        return 1;
    }
    if (fault != DisplayCheck::Fault::Ready) {
        std::fprintf(stderr, "taccard: %s\n", error.c_str());
        return 1;
    }
    if (!enter_executable_folder(error)) {
        std::fprintf(stderr, "taccard: %s\n", error.c_str());
        return 1;
    }
    // The program takes no command-line argument: freeglut sees the name alone.
    int argc = 1;
    char name[] = "taccard";
    char* argv[] = {name, nullptr};
    glutInitErrorFunc(freeglut_error_cb);
    glutInit(&argc, argv);
    // Closing the window must not end the process before the program thread has
    // finished its step and closed its files.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);

    const int sw = glutGet(GLUT_SCREEN_WIDTH), sh = glutGet(GLUT_SCREEN_HEIGHT);
    const int scale = std::clamp(std::min(sw * 3 / 4 / kScreenWidth, sh * 3 / 4 / kScreenHeight), 1, 4);
    glutInitWindowSize(kScreenWidth * scale, kScreenHeight * scale);
    // Centred on the screen; without a position X would put it partly off screen.
    glutInitWindowPosition(std::max(0, (sw - kScreenWidth * scale) / 2), std::max(0, (sh - kScreenHeight * scale) / 2));
    glutCreateWindow(title);
    // freeglut's connection holds the server from here on.
    display.close();
    // Smaller than the screen it still shows, scaled down, but a window manager should not go there.
    set_minimum_window_size(kScreenWidth, kScreenHeight);
    // For taskbars, window rules and .desktop files.
    set_window_class("taccard", "Taccard");

    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "taccard: %s\n", why.c_str());
        glutExit();
        return 1;
    };
    if (const GLenum e = glewInit(); e != GLEW_OK)
        return fail(std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(e)));
    if (!GLEW_VERSION_1_2) return fail("OpenGL 1.2 or later is needed");

    keep_gl_driver_loaded();
    GLint max_viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, max_viewport);
    if (max_viewport[0] > 0 && max_viewport[1] > 0) {
        max_viewport_width_ = max_viewport[0];
        max_viewport_height_ = max_viewport[1];
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureWidth, kTextureHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_DITHER);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);

    glutDisplayFunc(display_cb);
    glutReshapeFunc(reshape_cb);
    glutKeyboardFunc(keyboard_cb);
    glutSpecialFunc(special_cb);
    glutMouseFunc(mouse_cb);
    glutCloseFunc(close_cb);

    // From here on the program may write: a signal asks it to end, within a bound.
    if (!guard_run(error)) return fail("cannot start the thread that watches for stop signals: " + error);
    // Dead keys and Compose; without an input method freeglut's keys and clicks serve.
    open_input();
    if (!stop_signalled()) {
        try {
            thread_ = std::thread([this] { program_thread(); });
        } catch (const std::system_error& e) {
            close_input();
            return fail(std::string("cannot start the program's thread: ") + e.what());
        }
        event_loop();
    }
    close_input();
    // As at the end of glutMainLoop: the window and the display go.
    glutExit();
    if (thread_.joinable()) {
        if (!host_.ended()) host_.close_requested(console_);
        thread_.join();
    }
    return status_;
}

bool WindowApp::shown_is_stale() const {
    if (console_.generation() != drawn_generation_ || host_.dialog_generation() != drawn_dialog_) return true;
    return blinking_ && blink_visible_now() != drawn_blink_;
}

// Instead of glutMainLoop: sleeps until an X event, a change from the program
// thread (through the host's wake descriptor) or a signal, and with a timeout
// only while something blinks.
void WindowApp::event_loop() {
    for (;;) {
        glutMainLoopEvent();
        take_input(*this);         // keys and clicks in the order made, keys through the input method
        if (window_gone_) return;  // closed: the close callback has asked the program to stop
        host_.take_wakeup();       // before looking at what changed
        if (stop_signalled()) {
            host_.close_requested(console_);
            return;
        }
        if (host_.ended()) return;
        if (!redraw_posted_ && shown_is_stale()) {
            redraw_posted_ = true;
            glutPostRedisplay();
            continue;  // the next glutMainLoopEvent draws
        }
        wait_for_window_events(host_.wake_fd(), blinking_ ? ms_to_next_blink_phase() : -1);
    }
}

void WindowApp::display() {
    const std::uint64_t generation = console_.generation();
    const std::uint64_t dialog_generation = host_.dialog_generation();
    const ScreenSnapshot snapshot = console_.snapshot();
    const std::optional<Dialog> dialog = host_.open_dialog();
    blinking_ = has_blinking(snapshot.screen);
    const bool blink = blinking_ ? blink_visible_now() : true;
    const Placement p = placement();
    // Smaller than the screen, the shared picture scaled down is drawn pixel for pixel.
    Frame frame = render_screen(snapshot, blink, dialog ? &*dialog : nullptr);
    if (p.scaled_down()) frame = scale_down(frame, p.width, p.height);

    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_BGRA, GL_UNSIGNED_BYTE,
                    frame.pixels.data());

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the whole window, whatever the viewport
    // The viewport covers the picture alone: a window may be larger than any viewport.
    glViewport(p.x, height_ - p.y - p.height, p.width, p.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, p.width, p.height, 0, -1, 1);  // picture pixels, y growing downwards
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const GLfloat x0 = 0, y0 = 0;
    const GLfloat x1 = static_cast<GLfloat>(p.width);
    const GLfloat y1 = static_cast<GLfloat>(p.height);
    const GLfloat u1 = static_cast<GLfloat>(frame.width) / kTextureWidth;
    const GLfloat v1 = static_cast<GLfloat>(frame.height) / kTextureHeight;
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(u1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, v1);
    glVertex2f(x0, y1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glutSwapBuffers();

    drawn_generation_ = generation;
    drawn_dialog_ = dialog_generation;
    drawn_dialog_box_ = dialog;
    drawn_blink_ = blink;
    redraw_posted_ = false;
}

void WindowApp::reshape(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    glutPostRedisplay();
}

void WindowApp::special(int key) {
    if (host_.open_dialog()) return;
    if (const auto k = key_from_glut_special(key)) console_.keys().push(*k);
}

void WindowApp::character(char32_t c) {
    // A dialog is modal: its keys are not the program's. A character beyond Latin-1
    // is no dialog's key, but a dialog takes it all the same.
    if (host_.dialog_key_typed(c <= 0xFF ? static_cast<unsigned char>(c) : 0)) return;
    if (const auto k = key_from_character(c)) console_.keys().push(*k);
}

DialogButton WindowApp::button_under(int x, int y) const {
    if (!drawn_dialog_box_) return DialogButton::None;
    const Placement p = placement();
    if (!p.contains(x, y)) return DialogButton::None;
    return button_at(layout_dialog(*drawn_dialog_box_), p.screen_x(x), p.screen_y(y));
}

void WindowApp::mouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON) return;
    const DialogButton under = button_under(x, y);
    if (state == GLUT_DOWN) {
        pressed_ = under;
        pressed_dialog_ = drawn_dialog_;
        return;
    }
    // A click chooses a button when the press and the release were both on it, in
    // the same dialog: one answered by a key in between takes its click with it.
    if (under != DialogButton::None && under == pressed_) host_.answer(under, pressed_dialog_);
    pressed_ = DialogButton::None;
}

}  // namespace

int run_window(const char* window_title, const WindowRoutine& routine) {
    // A closed standard stream would be the next file opened: the X socket, a card file.
    open_missing_standard_streams();
    install_stop_signals();  // before the first X call
    std::unique_ptr<WindowApp> app;
    try {
        app = std::make_unique<WindowApp>(routine);
    } catch (const std::exception& e) {  // no descriptor for the host's wakeups, no memory
        std::fprintf(stderr, "taccard: cannot start the window: %s\n", e.what());
        return 1;
    }
    g_app = app.get();
    const int status = app->run(window_title);
    set_stop_wake_fd(-1);  // on every way out of run: the descriptor closes with the app
    g_app = nullptr;
    return status;
}

}  // namespace taccard
