// The window's text keys through the X input method, so that dead keys and
// Compose sequences give their character as in other X programs. freeglut reads
// keys without one: once the input method is open, key events are taken from
// Xlib as they arrive and never reach freeglut.
#pragma once

namespace taccard {

// What a key press gave: characters (as Unicode code points) or, for a key
// without text, freeglut's special-key code.
class KeySink {
public:
    virtual void character(char32_t c) = 0;
    virtual void special(int glut_key) = 0;

protected:
    ~KeySink() = default;
};

// Opens the input method for the window of the current GLX context. False when
// none opens: keys then stay with freeglut, as without one.
bool open_key_input();
// Hands every key taken so far, in order, to `sink`.
void take_keys(KeySink& sink);
// True while taken keys wait for take_keys (poll cannot see them: Xlib has read them).
bool keys_waiting();
void close_key_input();

}  // namespace taccard
