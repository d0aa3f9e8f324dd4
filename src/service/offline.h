#pragma once
#include <functional>

class TNKDm;

namespace service {

// What the service functions need from the program around them; the main window fills it in, vanorctl and
// the tests leave it empty.
struct Host {
    // Closes every working window: nothing may read the database while it is copied, replaced or cleared.
    std::function<void()> closeWorkingWindows;
    // The connection is back (or could not be made again): the windows re-read what they show of the
    // database.
    std::function<void(bool connected)> reconnected;
};
Host& host();

// The database to itself for the time of a copy: the working windows are closed and the program's connection
// with them; the destructor connects again, whatever happened in between, when the program was connected
// before.
class Offline {
public:
    explicit Offline(TNKDm& dm);
    ~Offline();
    Offline(const Offline&) = delete;
    Offline& operator=(const Offline&) = delete;

private:
    TNKDm& m_dm;
    bool m_wasConnected;
};

} // namespace service
