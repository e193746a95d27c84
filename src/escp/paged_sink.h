// What the PDF and the PNG renderer share: the printout's events turned
// into pages begun and ended in order, each page's dots as rows of distinct
// dots (escp/dot_rows.h) and its text runs, kept until the page ends. A
// page without anything on it is still begun and ended.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "escp/dot_rows.h"
#include "escp/render.h"

namespace radix::escp {

class PagedSink : public PageRenderer {
 public:
  explicit PagedSink(const RenderOptions& options);

  void Start(const Printout& layout) final;
  void AddStrike(const Strike& strike) final;
  void AddText(const TextRun& text) final;
  void Finish() final;

  std::optional<std::string> Failure() const final { return failure_; }
  const std::vector<std::string>& Notes() const final { return notes_; }

 protected:
  // The hooks, called only while nothing has failed.
  virtual void Begin(const Printout& layout, const PageGeometry& geometry) = 0;
  virtual void BeginPage(std::int64_t page) = 0;
  // Row y of the current page (1/216 inch from its top), its dots' x.
  virtual void DrawRow(std::int64_t y, std::span<const std::int64_t> xs) = 0;
  virtual void EndPage(std::int64_t page, std::span<const TextRun> texts) = 0;
  virtual void End() = 0;

  // Stops the rendering; the first reason is kept.
  void Fail(std::string reason);
  bool Failed() const { return failure_.has_value(); }
  const RenderOptions& Options() const { return options_; }

 private:
  void Row(std::int64_t strip_y, std::span<const std::int64_t> xs);
  void AdvanceTo(std::int64_t page);
  std::int64_t StripY(std::int64_t page, std::int64_t y) const { return (page - 1) * page_length_ + y; }

  RenderOptions options_;
  std::int64_t page_length_ = 0;
  std::int64_t page_count_ = 1;
  std::optional<DotRows> rows_;
  std::int64_t page_ = 0;   // the page begun, 0 before the first
  std::int64_t dots_ = 0;   // on that page
  std::vector<TextRun> texts_;  // of that page
  std::optional<std::string> failure_;
  std::vector<std::string> notes_;
};

// The bytes of one page (or of every page) into a string.
class StringTarget final : public RenderTarget {
 public:
  explicit StringTarget(std::string& bytes) : bytes_(bytes) {}
  std::optional<std::string> Write(std::int64_t, std::string_view bytes) override {
    bytes_.append(bytes);
    return std::nullopt;
  }

 private:
  std::string& bytes_;
};

}  // namespace radix::escp
