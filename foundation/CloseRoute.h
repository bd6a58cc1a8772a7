#pragma once

#include <functional>

// For as long as it lives, a close request for the window (its close
// button, SIGTERM) goes to onClose instead of the platform's quit handler
// that was there before; at its end that one is back. Routes nest: the
// newest gets the close. One that ends before a newer one (two editors
// overlapping for a moment) leaves the newer passing on to what it would
// have passed on to.
class TCloseRoute {
public:
    enum After {
        Stay,    // the close ends in onClose
        PassOn,  // then goes on as it would have gone without this route
    };
    explicit TCloseRoute(std::function<void()> onClose, After after = Stay);
    ~TCloseRoute();
    TCloseRoute(const TCloseRoute&) = delete;
    TCloseRoute& operator=(const TCloseRoute&) = delete;

private:
    void Close() const;

    std::function<void()> onClose_;
    After after_;
    std::function<void()> previous_;  // empty: the program ends
    TCloseRoute* older_;              // the route that was newest before this one
};

// Ends the modal loop that runs now as Escape does, for a close that has to
// get out of whatever dialog or key wait is open: a fresh press (released
// first, as a held key would count no new press) and, with typed, the
// character too, for the loops that read typed text.
void PressEscape(bool typed);
