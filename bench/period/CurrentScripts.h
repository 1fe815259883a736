#pragma once

namespace torvek::fb {
class Attachment;
}

namespace torvek::bench {

// Brings a database made by an older build up to the month close the program
// carries now: the period procedures and the key and stamp triggers, both
// taken from the program's scripts.
class CurrentScripts {
public:
    static void install(fb::Attachment& attachment);
};

} // namespace torvek::bench
