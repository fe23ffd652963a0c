/*
 * Three byte streams behind the stream interfaces: a disk file read with its size found at open, a
 * disk file written through the engine's opener, and a block loaded whole by the engine's resource
 * loader. Both readers zero-fill a short read and mark the stream failed, and neither skips past
 * the known size.
 */
#include "framework/core/DataStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/FileOpen.h"
#include "engine/ResourcePacks.h"

namespace GF {
namespace HGENS {

CDataInputStream::~CDataInputStream() {
    if (m_file) std::fclose(m_file);
}

bool CDataInputStream::Open(const char* path) {
    return OpenW(Widen(path ? path : ""));
}

bool CDataInputStream::OpenW(const WString& path) {
    // Reopening closes the previous file and starts again at position 0.
    if (m_file) std::fclose(m_file);
    m_size = m_position = 0;
    m_file = Engine::OpenForReading(Utf16ToUtf8(path));
    if (!m_file) {
        // The open's errno is restored after SetFailed, so the caller reads the open's own error.
        const int error = errno;
        SetFailed();
        errno = error;
        return false;
    }
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        const long size = std::ftell(m_file);
        // A failed ftell (-1) or an empty file leaves the size 0; larger sizes are clamped to
        // 0xFFFFFFFF.
        if (size > 0) m_size = static_cast<unsigned>(std::min<long>(size, 0xFFFFFFFFL));
    }
    std::fseek(m_file, 0, SEEK_SET);
    return true;
}

unsigned CDataInputStream::Read(void* buffer, unsigned n) {
    unsigned got = 0;
    if (m_file) got = static_cast<unsigned>(std::fread(buffer, 1, n, m_file));
    // With 4 bytes left and n = 10, 4 are read, the other 6 zeroed, the stream fails and 4 is
    // returned.
    if (got < n) {
        std::memset(static_cast<unsigned char*>(buffer) + got, 0, n - got);
        SetFailed();
    }
    m_position += got;
    return got;
}

unsigned CDataInputStream::Skip(unsigned n) {
    // Clamped to what remains of the known size.
    const unsigned step = std::min(n, Remaining());
    if (m_file && step > 0) std::fseek(m_file, step, SEEK_CUR);
    m_position += step;
    return step;
}

unsigned CDataInputStream::Remaining() const {
    return m_position < m_size ? m_size - m_position : 0;
}

CDataOutputStream::~CDataOutputStream() {
    Close();
}

void CDataOutputStream::Close() {
    if (!m_file) return;
    // Flush and close may each fail and mark the stream failed; clearing m_file makes a second
    // Close do nothing.
    if (std::fflush(m_file) != 0) SetFailed();
    if (std::fclose(m_file) != 0) SetFailed();
    m_file = nullptr;
}

bool CDataOutputStream::OpenW(const WString& path) {
    Close();
    m_file = Engine::OpenForWriting(Utf16ToUtf8(path));
    if (!m_file) {
        SetFailed();
        return false;
    }
    return true;
}

unsigned CDataOutputStream::Write(const void* buffer, unsigned n) {
    if (!m_file) {
        SetFailed();
        return 0;
    }
    const unsigned wrote = static_cast<unsigned>(std::fwrite(buffer, 1, n, m_file));
    if (wrote < n) SetFailed();
    return wrote;
}

unsigned CDataOutputStream::WriteZeros(unsigned n) {
    unsigned wrote = 0;
    const unsigned char zero = 0;
    // One byte at a time; the total counts only the bytes written.
    for (unsigned i = 0; i < n; ++i) wrote += Write(&zero, 1);
    return wrote;
}

CBlobReader::~CBlobReader() {
    Free();
}

void CBlobReader::Free() {
    // The block goes back to the engine only while the engine reference is live.
    if (m_block && m_hge.Get()) m_hge->Resource_Free(m_block);
    m_block = nullptr;
    m_size = m_position = 0;
}

bool CBlobReader::Open(const char* name) {
    Free();
    if (!m_hge.Get() || !name) return false;
    DWORD size = 0;
    // The load is capped at kMaxDataFileBytes; the loader reports the size through `size`.
    m_block = static_cast<unsigned char*>(m_hge->Resource_Load(name, &size, Engine::kMaxDataFileBytes));
    if (!m_block) return false;
    m_size = size;
    return true;
}

bool CBlobReader::OpenW(const WString& name) {
    return Open(Narrow(name).c_str());
}

unsigned CBlobReader::Read(void* buffer, unsigned n) {
    const unsigned step = std::min(n, Remaining());
    // Same zero padding as the file reader, copied from the block at the current position.
    if (step > 0) std::memcpy(buffer, m_block + m_position, step);
    if (step < n) {
        std::memset(static_cast<unsigned char*>(buffer) + step, 0, n - step);
        SetFailed();
    }
    m_position += step;
    return step;
}

unsigned CBlobReader::Skip(unsigned n) {
    const unsigned step = std::min(n, Remaining());
    m_position += step;
    return step;
}

}  // namespace HGENS

THolder<IDataInputStream> CreateDataInputStream() {
    return THolder<IDataInputStream>(new HGENS::CDataInputStream);
}
THolder<IDataOutputStream> CreateDataOutputStream() {
    return THolder<IDataOutputStream>(new HGENS::CDataOutputStream);
}
THolder<IDataInputStream> CreateBlobReader() {
    return THolder<IDataInputStream>(new HGENS::CBlobReader);
}

}  // namespace GF
