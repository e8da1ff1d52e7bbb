// The graphics utilities of the drawing: point rotation for circular controls, alpha text and
// rotated text.
#include <windows.h>

#include <cmath>
#include <gtest/gtest.h>

#include "QNGUIGraphicsUtils.h"

TEST(RotatePoint, TurnsClockwiseOnScreenAboutTheCentre)
{
    const float pi = 3.14159265f;
    struct
    {
        float center[2], point[2], angle, expected[2];
    } const cases[] = {
        {{0, 0}, {10, 0}, pi / 2, {0, 10}},  {{5, 5}, {10, 5}, pi, {0, 5}},    {{5, 5}, {10, 5}, -pi / 2, {5, 0}},
        {{-3, 2}, {-3, 2}, 1.234f, {-3, 2}}, {{0, 0}, {3, 4}, 2 * pi, {3, 4}},
    };
    for (const auto& c : cases)
    {
        float result[2] = {99, 99};
        EXPECT_EQ(result, QNGUI_RotatePoint(result, c.center, c.point, c.angle));
        EXPECT_NEAR(c.expected[0], result[0], 1e-4f) << c.angle;
        EXPECT_NEAR(c.expected[1], result[1], 1e-4f) << c.angle;
    }
    // The result may be the point itself.
    float p[2] = {10, 0};
    const float origin[2] = {0, 0};
    QNGUI_RotatePoint(p, origin, p, pi / 2);
    EXPECT_NEAR(0, p[0], 1e-4f);
    EXPECT_NEAR(10, p[1], 1e-4f);
}
