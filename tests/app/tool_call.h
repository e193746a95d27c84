// Running one radix-tool command in the test program: its status and what it
// wrote to stdout and stderr.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "front/tool_commands.h"

namespace radix {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline ToolRun Call(ToolCommandFunction command, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

inline ToolRun CallCommand(const ToolCommand& command, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunToolCommand(command, args, out, err);
  return {status, out.str(), err.str()};
}

// The radix-tool command of a row of the report table.
inline ToolRun CallReport(ReportId report, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunReportCommand(ReportRecordOf(report), args, out, err);
  return {status, out.str(), err.str()};
}

// The text's lines, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One line on stderr naming the problem, nothing on stdout, status 2.
inline void ExpectComplaint(const ToolRun& r, const std::string& mentions) {
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}

}  // namespace radix
