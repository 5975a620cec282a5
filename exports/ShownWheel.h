#pragma once

#include "core/PairCharts.h"
#include "synastry/RelationshipChart.h"
#include "wheel/WheelDrawing.h"

#include <optional>

// The wheel a calculated pair is shown with, in the window and in every
// export: its bi-wheel, or the single wheel of the relationship chart its
// choices name, which this holds for as long as the wheel is drawn.
class ShownWheel {
public:
    explicit ShownWheel(const PairCharts& charts);
    ShownWheel(const ShownWheel&) = delete;
    ShownWheel& operator=(const ShownWheel&) = delete;

    const WheelCharts& Wheel() const { return m_wheel; }
    // The relationship chart drawn; none for the bi-wheel.
    const std::optional<RelationshipChart>& Relationship() const { return m_relationship; }

private:
    std::optional<RelationshipChart> m_relationship;
    WheelCharts m_wheel;
};
