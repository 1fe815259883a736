#pragma once

namespace torvek::data {

// The window that tells the user the connection is being made while the
// datasets open. The data module shows it and always releases it again.
class ConnectionSplash {
public:
    virtual ~ConnectionSplash() = default;
    // Shows the window and lets it paint.
    virtual void showSplash() = 0;
    virtual void releaseSplash() = 0;
};

} // namespace torvek::data
