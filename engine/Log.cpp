/*
 * Writes printf-style lines to stderr and, once SetFile names a path, to that file too; CLog owns
 * the file, and hgeLog sends a line to the engine's log through a scoped engine reference.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/FileOpen.h"
#include "engine/Hge.h"

namespace Engine {

CLog::~CLog() {
    Close();
}

void CLog::SetFile(const std::string& path) {
    Close();
    m_path = path;
    // An empty path leaves stderr only; any old file is closed either way.
    if (m_path.empty()) return;
    // Beside the player's files: a link in its place is replaced, not written through. A pipe, a
    // device or a socket is replaced too, which whoever put it there must hear of.
    const std::string was = WhatIsAt(m_path);
    m_file = OpenForWriting(m_path);
    if (!m_file) {
        // A failed open is told on stderr only; later lines still reach stderr.
        std::fprintf(stderr, "Can't open log file %s: %s\n", m_path.c_str(), std::strerror(errno));
    } else if (was == "a FIFO" || was == "a device" || was == "a socket") {
        Write("%s was %s, not a file: this log took its place", m_path.c_str(), was.c_str());
    }
}

void CLog::Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void CLog::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(format, args);
    va_end(args);
}

void CLog::WriteV(const char* format, va_list args) {
    if (!format) return;
    char small[512];
    va_list copy;
    // vsnprintf uses up a va_list, so the trial runs on a copy and args stays fresh for a second
    // pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return;
    const char* text = small;
    std::vector<char> large;
    // A 600-character line gives length 600, at least 512, and is formatted again into 601 bytes.
    if (static_cast<size_t>(length) >= sizeof small) {
        large.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(large.data(), large.size(), format, args);
        text = large.data();
    }
    std::fprintf(stderr, "%s\n", text);
    if (m_file) {
        std::fprintf(m_file, "%s\n", text);
        // Flushed each line, so the file holds every line written so far.
        std::fflush(m_file);
    }
}

}  // namespace Engine

void hgeLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A measuring pass; a negative answer leaves a one-byte, empty line.
    std::vector<char> line(static_cast<size_t>(std::max(std::vsnprintf(nullptr, 0, format, copy), 0)) + 1);
    va_end(copy);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    const CEngineRef hge;
    // Passed through %s so the text is not read as a format again; with no engine the line is
    // dropped.
    if (hge.Get()) hge->System_Log("%s", line.data());
}
