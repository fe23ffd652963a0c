/*
 * Produces slowly wandering parameter values from a list of entries. SetData gives each entry a
 * set of sine components with random periods and falling weights, and resets the shared clock.
 * Update advances that clock and recomputes each entry's value. GetValue looks an entry up by id.
 * States are kept index-aligned with the data, so values are only meaningful after SetData.
 */
#include "framework/scene/Modifier.h"

#include <algorithm>
#include <cmath>

#include "engine/Hge.h"

namespace GF {
namespace HGENS {

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

THolder<IParamModifier> CParamModifier::Create() {
    return THolder<IParamModifier>(new CParamModifier);
}

void CParamModifier::SetData(const THolder<TParamModifierList>& data) {
    m_data = data;
    m_states.clear();
    m_time = 0.0f;
    if (!m_data) return;
    const CEngineRef hge;
    for (const CParamModifierData& entry : *m_data) {
        TState state;
        float weight = 1.0f;
        // Each further component weighs 1/1.5 of the one before: with a count of 3 the weights are
        // 1, 0.667 and 0.444.
        for (int i = 0; i < entry.count; ++i) {
            // Without an engine every period is 0, which holds a component at mid-range.
            const float period = hge.Get() ? hge->Random_Float(entry.fPeriodMin, entry.fPeriodMax) : 0.0f;
            state.components.push_back({period, weight});
            weight /= 1.5f;
        }
        m_states.push_back(std::move(state));
    }
}

bool CParamModifier::Update(const float& dt) {
    if (m_data && dt != 0.0f) {
        const std::size_t count = std::min(m_states.size(), m_data->size());
        for (std::size_t i = 0; i < count; ++i) {
            const CParamModifierData& entry = (*m_data)[i];
            TState& state = m_states[i];
            state.value = 0.0f;
            for (const TComponent& component : state.components) {
                float v = 0.0f;
                // Only waveform 1 produces a value; any other waveform leaves each component at 0.
                if (entry.waveform == 1) {
                    // A period of 0 (both bounds 0 in the data) has no phase: the component rests in
                    // the middle of its swing instead of dividing by zero.
                    const float wave = std::fabs(component.period) > 0.0f
                                           ? std::sin(2.0f * kPi * m_time / component.period)
                                           : 0.0f;
                    v = (entry.max - entry.min) * (0.5f + 0.5f * wave) + entry.min;
                }
                // Each component is divided by count and scaled by its weight: with count 2, min 0
                // and max 10 the sum lies between 0 and 5 + 3.33.
                state.value += (v / static_cast<float>(entry.count)) * component.weight;
            }
        }
    }
    // The clock advances even without data, while a dt of 0 keeps the previous values.
    m_time += dt;
    return true;
}

float CParamModifier::GetValue(int id) const {
    if (!m_data) return 0.0f;
    const std::size_t count = std::min(m_states.size(), m_data->size());
    for (std::size_t i = 0; i < count; ++i)
        if ((*m_data)[i].id == id) return m_states[i].value;
    return 0.0f;
}

}  // namespace HGENS
}  // namespace GF
