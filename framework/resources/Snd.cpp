#include "framework/resources/Snd.h"

namespace GF {
namespace HGENS {

CSnd::~CSnd() {
    if (!m_handle) return;
    CEngineRef()->Stream_Free(m_handle);
}

}  // namespace HGENS
}  // namespace GF
