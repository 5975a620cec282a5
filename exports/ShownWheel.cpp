/*
 * m_relationship is declared before m_wheel, so it already exists when the wheel is built from it.
 */
#include "ShownWheel.h"

ShownWheel::ShownWheel(const PairCharts& charts)
    : m_relationship(ShownRelationshipChart(charts))
    , m_wheel(m_relationship
                  ? ChartWheel(m_relationship->chart, m_relationship->aspects, charts.settings, charts.orientation)
                  : PairWheel(charts))
{
}
