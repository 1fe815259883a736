#pragma once

#include <QString>

namespace torvek::mail {

// What a transport reports while it works, for a status line. Every event is
// optional; the default does nothing. `idle` runs while a transport waits for
// the server, so a window can let pending events run and repaint.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;

    virtual void beforeSend() {}
    virtual void progress(int /*percent*/) {}
    virtual void encodingAttachment(const QString& /*fileName*/, qint64 /*size*/) {}
    virtual void failed(const QString& /*replyText*/) {}
    virtual void afterSend(const QString& /*replyText*/) {}
    virtual void retrieved(int /*number*/, const QString& /*replyText*/) {}
    virtual void idle() {}

    // An observer that reports nothing.
    static TransferObserver& none();
};

} // namespace torvek::mail
