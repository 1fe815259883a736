#pragma once

#include "reports/engine/PageSetup.h"
#include "reports/engine/layout/BandLayouter.h"
#include "reports/engine/layout/LaidOutPage.h"
#include "reports/engine/layout/PassState.h"
#include "reports/engine/layout/Placement.h"

namespace torvek::reports::layout {

// Places laid-out bands one below the other and opens the pages: the page
// header and the repeated column header at the top of every new page, the
// page footer at the foot of every page, in the room kept free for it.
class Paginator {
public:
    Paginator(const PageSetup& setup, const Band& pageHeader, const Band& pageFooter,
              PassState& state, BandLayouter& layouter);

    // Page 1 opens without its page header: the title comes first.
    void startDocument();
    // Puts the page header under the title when page 1 has none yet.
    void endTitle();
    // The column header repeated on the pages a section's lines continue on.
    void setRepeatedHeader(const Band* header, int section);

    // True when a band of this height does not fit on the rest of the page
    // but fits on an empty one, so it moves to the next page whole.
    bool shouldBreakBefore(qreal height) const;
    qreal remaining() const { return bodyBottom_ - y_; }
    qreal emptyPageSpace() const;
    bool atPageStart() const { return y_ <= bodyTop_ + epsilon; }

    // Goes on on a new page; the headers waiting at the foot of this one
    // for what follows them go along.
    void breakPage();
    // Lays the band out and places it, on the next page when it moves there
    // whole (laid out again there, for its page number).
    void put(const Band& band, const RenderContext& context,
             Placement placement = Placement::Alone);
    std::vector<LaidOutPage> finish();

private:
    static constexpr qreal epsilon = 1e-6;

    // A header at the foot of the page, waiting for what follows it.
    struct Waiting {
        size_t index; // among the page's bands
        qreal top;
        bool repeatedHeader;
    };

    // At the current position; what does not fit continues on new pages,
    // cut between text lines.
    void place(LaidOutBand band);
    void nextPage(bool withRepeatedHeader);
    void openPage(bool withHeaders, bool withRepeatedHeader);
    void closePage();
    void placeHeaders(bool withRepeatedHeader);
    void append(LaidOutBand band);
    qreal cutBefore(const LaidOutBand& band, qreal from, qreal limit) const;

    const PageSetup& setup_;
    const Band& pageHeader_;
    const Band& pageFooter_;
    PassState& state_;
    BandLayouter& layouter_;

    const Band* repeatedHeader_ = nullptr;
    int repeatedSection_ = -1;
    std::vector<LaidOutPage> pages_;
    std::vector<Waiting> waiting_;
    bool headersPlaced_ = false;
    qreal y_ = 0;
    qreal bodyTop_ = 0;
    qreal bodyBottom_ = 0;
};

} // namespace torvek::reports::layout
