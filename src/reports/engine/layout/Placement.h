#pragma once

namespace torvek::reports::layout {

// How a band holds on to what follows it. A header never stays alone at the
// foot of a page: when the band after it moves to the next page, the header
// goes along. The column header a section opens with is the one the new page
// would repeat, so it takes that one's place there.
enum class Placement { Alone, WithNext, RepeatedHeader };

} // namespace torvek::reports::layout
