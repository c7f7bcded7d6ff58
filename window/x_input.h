// The window's keys and mouse buttons as other X programs read them: text keys
// through the X input method, so that dead keys and Compose sequences give their
// character. freeglut reads keys without one. Once the input method is open, key
// and button events are taken from Xlib as they arrive, never reach freeglut, and
// are handed on in the order they came (a key that answers a dialog and a click
// after it stay in that order).
#pragma once

namespace taccard {

// What a key press or a button gave.
class InputSink {
public:
    // A character, as a Unicode code point.
    virtual void character(char32_t c) = 0;
    // A key without text: freeglut's special-key code.
    virtual void special(int glut_key) = 0;
    // As freeglut's mouse callback: GLUT_LEFT_BUTTON ..., GLUT_DOWN or GLUT_UP, window pixels.
    virtual void mouse(int button, int state, int x, int y) = 0;

protected:
    ~InputSink() = default;
};

// Opens the input method for the window of the current GLX context. False when
// none opens: keys and buttons then stay with freeglut, as without one.
bool open_input();
// Hands every key and button taken so far, in order, to `sink`.
void take_input(InputSink& sink);
// True while taken events wait for take_input (poll cannot see them: Xlib has read them).
bool input_waiting();
void close_input();

}  // namespace taccard
