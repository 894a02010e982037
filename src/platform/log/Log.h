// Game log: information, warning and error lines sent to a replaceable sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink and returns the previous one. An empty sink restores the default,
  // which writes "[level] message" lines to standard error.
  static LogSink SetSink(LogSink sink);
};

// Collects log lines while it lives; tests use it to check the system's exact messages.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink previous_;
};

}  // namespace lf
