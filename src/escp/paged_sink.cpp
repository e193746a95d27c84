/*
 * Turns a stream of strikes and text runs into pages that are begun, drawn and ended in order.
 * Strikes enter a row collector on one vertical scale that runs on across the pages; its callback,
 * Row, splits that scale back into a page and a row on it. Text runs are held until their page
 * ends. Start has to come first because it creates the collector, and Finish last because it
 * releases what is still held. Once a failure is recorded, later events draw nothing.
 */
#include "escp/paged_sink.h"

#include <algorithm>

namespace radix::escp {

PagedSink::PagedSink(const RenderOptions& options) : options_(options) {}

void PagedSink::Start(const Printout& layout) {
  page_length_ = layout.page_length;
  page_count_ = layout.page_count;
  rows_.emplace(PrintLineWidth(layout.paper),
                [this](std::int64_t strip_y, std::span<const std::int64_t> xs) { Row(strip_y, xs); });
  Begin(layout, GeometryOf(layout, options_.fanfold));
}

void PagedSink::AddStrike(const Strike& strike) {
  if (!Failed()) rows_->Add(strike.x, StripY(strike.page, strike.y));
}

void PagedSink::AddText(const TextRun& text) {
  if (Failed()) return;
  // The head is on the text's line: no strike comes above it any more.
  rows_->ReleaseAbove(StripY(text.page, text.y));
  // Rows are released before the page changes: a held row may belong to the page before, and
  // AdvanceTo never goes back, so its dots would land on the new page.
  AdvanceTo(text.page);
  if (!Failed()) texts_.push_back(text);
}

void PagedSink::Finish() {
  if (!Failed()) rows_->ReleaseAll();
  // Begins and ends blank pages up to the last one, which AdvanceTo leaves open for the EndPage
  // below.
  AdvanceTo(page_count_);
  if (!Failed()) EndPage(page_, texts_);
  texts_.clear();
  if (!Failed()) End();
}

void PagedSink::Row(std::int64_t strip_y, std::span<const std::int64_t> xs) {
  // With a length of 2376, strip row 2375 is the last of page 1 and 2376 is row 0 of page 2.
  const std::int64_t page = page_length_ ? strip_y / page_length_ + 1 : 1;
  AdvanceTo(page);
  if (Failed()) return;
  // With a bound of 100 and 90 dots drawn, a row of 20 is cut to 10 and dots_ becomes 101. That
  // extra one marks the note as given, so later rows of the page are dropped silently.
  if (dots_ + static_cast<std::int64_t>(xs.size()) > options_.max_dots_per_page) {
    if (dots_ <= options_.max_dots_per_page)
      notes_.push_back("page " + std::to_string(page) + " holds more than " +
                       std::to_string(options_.max_dots_per_page) + " dots; the rest of them are not drawn");
    xs = xs.first(static_cast<std::size_t>(std::max<std::int64_t>(0, options_.max_dots_per_page - dots_)));
    dots_ = options_.max_dots_per_page + 1;
  } else {
    dots_ += static_cast<std::int64_t>(xs.size());
  }
  if (!xs.empty()) DrawRow(page_length_ ? strip_y % page_length_ : strip_y, xs);
}

void PagedSink::AdvanceTo(std::int64_t page) {
  while (page_ < page && !Failed()) {
    if (page_ >= 1) EndPage(page_, texts_);
    texts_.clear();
    dots_ = 0;
    ++page_;
    // EndPage may have failed, hence the second check within one pass.
    if (!Failed()) BeginPage(page_);
  }
}

void PagedSink::Fail(std::string reason) {
  if (!failure_) failure_ = std::move(reason);
}

}  // namespace radix::escp

namespace radix::escp {

void Replay(const Printout& printout, PrintoutSink& sink) {
  // Both lists keep the stream's order within a page.
  const auto by_page = [](const auto& items) {
    std::vector<std::size_t> order(items.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&items](std::size_t a, std::size_t b) { return items[a].page < items[b].page; });
    return order;
  };
  // Sorting indexes leaves the printout untouched while the sink gets its pages in rising order.
  const std::vector<std::size_t> strikes = by_page(printout.strikes);
  const std::vector<std::size_t> texts = by_page(printout.texts);
  sink.Start(printout);
  std::size_t s = 0, t = 0;
  for (std::int64_t page = 1; page <= printout.page_count; ++page) {
    for (; s < strikes.size() && printout.strikes[strikes[s]].page <= page; ++s)
      sink.AddStrike(printout.strikes[strikes[s]]);
    for (; t < texts.size() && printout.texts[texts[t]].page <= page; ++t) sink.AddText(printout.texts[texts[t]]);
  }
  sink.Finish();
}

}  // namespace radix::escp
