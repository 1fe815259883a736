#pragma once

#include <QHash>

#include <functional>

namespace torvek::data {

// The entry dialogs that edit a row of a shared dataset. A dialog announces
// here that it is open and how it is closed; the data module closes it after
// a successful post, and only while it is open, so a post from elsewhere (an
// import, a list window) never reaches a dialog that is gone.
class EntryDialogs {
public:
    enum class Kind {
        TfmCorrKart_Mat,
        TfmCorrKart_Post,
        TfmCorrOstatky,
        TfmCorrPrihod,
        TfmCorrRashod,
        TfmCorrObjects,
        TfmCorrCountry,
    };

    void setOpen(Kind kind, std::function<void()> close);
    void clear(Kind kind);
    bool isOpen(Kind kind) const { return open_.contains(kind); }
    // Closes the dialog when it is open; it counts as gone from then on.
    void close(Kind kind);

    // Announces a dialog for the scope of its showing.
    class Registration {
    public:
        Registration(EntryDialogs& dialogs, Kind kind, std::function<void()> close)
            : dialogs_(dialogs), kind_(kind) {
            dialogs_.setOpen(kind_, std::move(close));
        }
        ~Registration() { dialogs_.clear(kind_); }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        EntryDialogs& dialogs_;
        Kind kind_;
    };

private:
    QHash<Kind, std::function<void()>> open_;
};

} // namespace torvek::data
