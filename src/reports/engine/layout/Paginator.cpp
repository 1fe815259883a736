/*
 * Stacks laid-out bands from the top margin down, comparing the position y_ with bodyBottom_, and
 * opens a page when a band must move or be split. startDocument has to come first, because the
 * placing methods write to the last page in pages_; finish closes that page and gives the list
 * away. Headers stay noted in waiting_ until another band lands below them on the same page, so
 * that breakPage can take them along. The page number and the page totals live in the shared
 * PassState, which footers and headers read while they are laid out.
 */
#include "Paginator.h"

#include <algorithm>

namespace torvek::reports::layout {

Paginator::Paginator(const PageSetup& setup, const Band& pageHeader, const Band& pageFooter,
                     PassState& state, BandLayouter& layouter)
    : setup_(setup), pageHeader_(pageHeader), pageFooter_(pageFooter), state_(state),
      layouter_(layouter) {}

void Paginator::startDocument() {
    pages_.clear();
    waiting_.clear();
    openPage(false, false);
}

// A title that ran on to page 2 got its headers there from openPage, so nothing is added here.
// Otherwise bodyTop_ moves below the new headers, and atPageStart holds at that point although the
// title stands above.
void Paginator::endTitle() {
    if (pages_.size() == 1 && !headersPlaced_) {
        placeHeaders(true);
        bodyTop_ = y_;
    }
}

void Paginator::setRepeatedHeader(const Band* header, int section) {
    repeatedHeader_ = header && !header->isEmpty() ? header : nullptr;
    repeatedSection_ = section;
}

// With 40 left on the page and 200 on an empty one, a band of 50 moves, while a band of 250 stays
// and is split by place.
bool Paginator::shouldBreakBefore(qreal height) const {
    return height > remaining() + epsilon && !atPageStart() && height <= emptyPageSpace() + epsilon;
}

// Counts both headers without asking whether they are visible. The footer's room is already taken
// off bodyBottom_.
qreal Paginator::emptyPageSpace() const {
    qreal headers = pageHeader_.height();
    if (repeatedHeader_)
        headers += repeatedHeader_->height();
    return bodyBottom_ - setup_.margins.top() - headers;
}

void Paginator::breakPage() {
    std::vector<Waiting> carried;
    std::vector<LaidOutBand> bands;
    // Headers that already open their page stay: moving them gains nothing.
    if (!waiting_.empty() && waiting_.front().top > bodyTop_ + epsilon) {
        auto& placed = pages_.back().bands;
        const size_t first = waiting_.front().index;
        // Every band from the first waiting one to the end of the page must be in waiting_, since
        // bands[index] is paired with carried[index] below.
        for (size_t index = first; index < placed.size(); ++index)
            bands.push_back(std::move(placed[index].band));
        placed.erase(placed.begin() + qsizetype(first), placed.end());
        y_ = waiting_.front().top;
        // Taken before nextPage, which clears waiting_.
        carried = std::move(waiting_);
    }
    const bool repeatedHeaderCarried = std::any_of(
        carried.begin(), carried.end(), [](const Waiting& band) { return band.repeatedHeader; });
    // A carried column header stands in for the repeated one, which would otherwise print twice on
    // the new page.
    nextPage(!repeatedHeaderCarried);
    for (size_t index = 0; index < bands.size(); ++index) {
        // The headers wait again, now at bodyTop_ or right below each other, so the next break
        // leaves them where they are instead of carrying them on forever.
        waiting_.push_back({pages_.back().bands.size(), y_, carried[index].repeatedHeader});
        append(std::move(bands[index]));
    }
}

void Paginator::put(const Band& band, const RenderContext& context, Placement placement) {
    LaidOutBand laidOut = layouter_.layOut(band, context);
    if (shouldBreakBefore(laidOut.height)) {
        breakPage();
        laidOut = layouter_.layOut(band, context);
    }
    // Noted before place, which may open pages. The index and top would then belong to an earlier
    // page, so the entry is dropped.
    const size_t page = pages_.size();
    const Waiting waiting{pages_.back().bands.size(), y_, placement == Placement::RepeatedHeader};
    place(std::move(laidOut));
    if (placement == Placement::Alone || pages_.size() != page)
        waiting_.clear();
    else
        waiting_.push_back(waiting);
}

// `from` is how much of the band is already placed. A band of 300 with 100 left and a text line
// from 97 to 102 gives the slice 0 to 97 here; the other 203 go on the next page if it has that
// much room.
void Paginator::place(LaidOutBand band) {
    qreal from = 0;
    while (band.height - from > remaining() + epsilon) {
        const qreal cut = cutBefore(band, from, from + remaining());
        if (cut <= from + epsilon) {
            // No room left at all: an empty page takes the rest, or, when
            // even that has none, the rest overruns this one.
            if (atPageStart())
                break;
            nextPage(true);
            continue;
        }
        // Copied, not moved, because the following slices still need the whole band.
        pages_.back().bands.push_back(PlacedBand{band, y_, from, cut});
        nextPage(true);
        from = cut;
    }
    const qreal height = band.height;
    pages_.back().bands.push_back(PlacedBand{std::move(band), y_, from, height});
    y_ += height - from;
}

std::vector<LaidOutPage> Paginator::finish() {
    closePage();
    return std::move(pages_);
}

// The order matters: the footer is laid out with the old page's number and totals, then the totals
// are cleared, and only then does openPage set the new number.
void Paginator::nextPage(bool withRepeatedHeader) {
    waiting_.clear();
    closePage();
    openPage(true, withRepeatedHeader);
}

void Paginator::openPage(bool withHeaders, bool withRepeatedHeader) {
    pages_.emplace_back();
    state_.pageNumber = int(pages_.size());
    y_ = setup_.margins.top();
    // The footer's height is kept free even on a page where the footer turns out invisible. Paper
    // 297, margin 10 and footer 12 end the body at 275, where closePage puts the footer.
    bodyBottom_ = setup_.paperSize().height() - setup_.margins.bottom() - pageFooter_.height();
    headersPlaced_ = false;
    if (withHeaders)
        placeHeaders(withRepeatedHeader);
    bodyTop_ = y_;
}

void Paginator::closePage() {
    if (!pageFooter_.isEmpty()) {
        const RenderContext context(state_, noRow(), RenderContext::currentSection, -1);
        if (pageFooter_.isVisible(context)) {
            LaidOutBand footer = layouter_.layOut(pageFooter_, context);
            const qreal height = footer.height;
            pages_.back().bands.push_back(PlacedBand{std::move(footer), bodyBottom_, 0, height});
        }
    }
    state_.clearPageTotals();
}

void Paginator::placeHeaders(bool withRepeatedHeader) {
    headersPlaced_ = true;
    if (!pageHeader_.isEmpty()) {
        const RenderContext context(state_, noRow(), RenderContext::currentSection, -1);
        if (pageHeader_.isVisible(context))
            append(layouter_.layOut(pageHeader_, context));
    }
    if (repeatedHeader_ && withRepeatedHeader) {
        const RenderContext context(state_, noRow(), repeatedSection_, -1);
        if (repeatedHeader_->isVisible(context))
            append(layouter_.layOut(*repeatedHeader_, context));
    }
}

void Paginator::append(LaidOutBand band) {
    const qreal height = band.height;
    pages_.back().bands.push_back(PlacedBand{std::move(band), y_, 0, height});
    y_ += height;
}

// The lowest cut at or above the limit that goes through no line of text;
// the limit itself when every line is taller than the room.
qreal Paginator::cutBefore(const LaidOutBand& band, qreal from, qreal limit) const {
    qreal cut = limit;
    // Repeats because a raised cut may run through a line checked before. With the limit at 100
    // and lines at 94 to 99 and 97 to 102, the second line moves the cut to 97, and the next round
    // moves it to 94.
    for (bool moved = true; moved;) {
        moved = false;
        for (const LaidOutCell& cell : band.cells) {
            for (qsizetype line = 0; line < cell.lines.size(); ++line) {
                const qreal top = cell.lineTop(line);
                const qreal bottom = top + cell.font->lineSpacing;
                // A line that starts at `from` cannot move the cut, as the slice would then be
                // empty and place would make no progress.
                if (top > from + epsilon && top < cut - epsilon && bottom > cut + epsilon) {
                    cut = top;
                    moved = true;
                }
            }
        }
    }
    return cut;
}

} // namespace torvek::reports::layout
