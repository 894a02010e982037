/*
 * Sends each log line to one process-wide sink that can be swapped at run time. The level
 * shortcuts all pass through Write, and LogCapture installs itself as the sink and puts the
 * earlier one back when destroyed.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace lf {
namespace {

// The precision arguments are needed because a string_view need not end in NUL.
void DefaultSink(LogLevel level, std::string_view message) {
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
               static_cast<int>(message.size()), message.data());
}

LogSink& CurrentSink() {
  static LogSink sink = DefaultSink;
  return sink;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) { CurrentSink()(level, message); }

LogSink Log::SetSink(LogSink sink) {
  LogSink previous = std::move(CurrentSink());
  // An empty std::function would throw when called, so the default takes its place.
  CurrentSink() = sink ? std::move(sink) : LogSink(DefaultSink);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

// Nested captures must end in reverse order, or a destroyed one could be reinstalled.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

// Matches a whole line, not a part of one.
bool LogCapture::Contains(std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.text == text) return true;
  }
  return false;
}

}  // namespace lf
