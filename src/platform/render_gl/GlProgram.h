// An OpenGL shader program built from vertex and fragment sources (RAII).
#pragma once

#include <optional>
#include <string>

#include <epoxy/gl.h>

namespace lf {

class GlProgram {
 public:
  // The linked program, or nothing with the compiler's or linker's message in error.
  static std::optional<GlProgram> Build(const char* vertexSource, const char* fragmentSource, std::string& error);

  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  GLuint id() const { return id_; }
  // -1 for a uniform the program does not use (OpenGL ignores writes to -1).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace lf
