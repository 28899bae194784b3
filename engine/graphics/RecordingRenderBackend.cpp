/*
 * Composes each frame into the kept list, taking width and height separately from the Screen when
 * unset.
 */
#include "engine/graphics/RecordingRenderBackend.h"

#include "engine/input/Screen.h"

namespace Engine {

void RecordingRenderBackend::Render() {
    m_Composer.Compose(m_List, m_Width > 0 ? m_Width : Screen::width(),
                       m_Height > 0 ? m_Height : Screen::height());
    ++m_Frames;
}

} // namespace Engine
