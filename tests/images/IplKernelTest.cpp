// The image-processing DLL's kernels on tiny pictures with hand-computed results: the four resize
// interpolations on 1-, 3- and 4-channel rows, either storage order, rotation and its shift.
#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "QnIpl.h"

namespace
{
struct ImageDeleter
{
    void operator()(IplImage* image) const { iplDeallocate(image, IPL_IMAGE_ALL); }
};
using Image = std::unique_ptr<IplImage, ImageDeleter>;

Image Make(int channels, int width, int height, int origin = IPL_ORIGIN_TL, int fill = 0)
{
    Image image(iplCreateImageHeader(channels, 0, IPL_DEPTH_8U, channels == 1 ? "GRAY" : "RGB",
                                     channels == 1 ? "GRAY" : "BGR", IPL_DATA_ORDER_PIXEL, origin, 4, width, height,
                                     nullptr, nullptr, nullptr, nullptr));
    if (image)
        iplAllocateImage(image.get(), 1, fill);
    return image;
}

// Sample (x, y, c) with row 0 at the top whatever the storage order.
unsigned char& At(IplImage* image, int x, int y, int c = 0)
{
    const int stored = image->origin == IPL_ORIGIN_BL ? image->height - 1 - y : y;
    return reinterpret_cast<unsigned char*>(image->imageData)[stored * image->widthStep + x * image->channels + c];
}

// A grey row set into every channel of a one-row picture.
Image Row(int channels, std::vector<int> values)
{
    Image image = Make(channels, int(values.size()), 1);
    for (size_t x = 0; x < values.size(); ++x)
        for (int c = 0; c < channels; ++c)
            At(image.get(), int(x), 0, c) = (unsigned char)values[x];
    return image;
}

std::vector<int> ChannelOf(IplImage* image, int c, int y = 0)
{
    std::vector<int> out;
    for (int x = 0; x < image->width; ++x)
        out.push_back(At(image, x, y, c));
    return out;
}

std::vector<int> Resized(int channels, std::vector<int> values, int width, int interpolation)
{
    Image src = Row(channels, values);
    Image dst = Make(channels, width, 1, IPL_ORIGIN_TL, 0x5A);
    iplResize(src.get(), dst.get(), width, src->width, 1, 1, interpolation);
    // Every channel comes out the same for a grey row.
    for (int c = 1; c < channels; ++c)
        EXPECT_EQ(ChannelOf(dst.get(), c), ChannelOf(dst.get(), 0)) << "channel " << c;
    return ChannelOf(dst.get(), 0);
}

using Ints = std::vector<int>;
} // namespace

TEST(IplHeaders, CreateAllocateAndRelease)
{
    Image image = Make(3, 5, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size, 144);
    EXPECT_EQ(image->widthStep, 16); // 15 bytes raised to the alignment
    EXPECT_EQ(image->imageSize, 32);
    EXPECT_EQ(std::memcmp(image->channelSeq, "BGR", 3), 0);
    EXPECT_EQ(iplCreateImageHeader(5, 0, IPL_DEPTH_8U, "", "", 0, 0, 4, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(iplCreateImageHeader(1, 0, 16, "", "", 0, 0, 4, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(iplCreateImageHeader(1, 0, IPL_DEPTH_8U, "", "", 0, 0, 4, 0, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);

    Image fp(
        iplCreateImageHeader(1, 0, IPL_DEPTH_32F, "GRAY", "GRAY", 0, 0, 4, 3, 2, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(fp);
    iplAllocateImageFP(fp.get(), 1, 0.25f);
    ASSERT_NE(fp->imageData, nullptr);
    EXPECT_EQ(reinterpret_cast<float*>(fp->imageData)[2], 0.25f);
    iplSetFP(fp.get(), -1.5f);
    EXPECT_EQ(reinterpret_cast<float*>(fp->imageData + fp->widthStep)[2], -1.5f);
    // An 8-bit allocation does not apply to a float header, nor twice.
    iplAllocateImage(fp.get(), 1, 0);
    EXPECT_EQ(reinterpret_cast<float*>(fp->imageData)[0], -1.5f);
}

TEST(IplResize, NearestPicksTheSampleUnderEachCentre)
{
    for (int channels : {1, 3, 4})
    {
        EXPECT_EQ(Resized(channels, {10, 20, 30, 40}, 8, IPL_INTER_NN), Ints({10, 10, 20, 20, 30, 30, 40, 40}));
        EXPECT_EQ(Resized(channels, {10, 20, 30, 40}, 2, IPL_INTER_NN), Ints({20, 40}));
        EXPECT_EQ(Resized(channels, {10, 20, 30}, 1, IPL_INTER_NN), Ints({20}));
    }
}

TEST(IplResize, LinearInterpolatesBetweenCentresAndRepeatsEdges)
{
    for (int channels : {1, 3, 4})
    {
        EXPECT_EQ(Resized(channels, {0, 200}, 4, IPL_INTER_LINEAR), Ints({0, 50, 150, 200}));
        EXPECT_EQ(Resized(channels, {7, 9, 250}, 3, IPL_INTER_LINEAR), Ints({7, 9, 250})); // same size: unchanged
        // Shrinking widens the triangle to the reduction: (0.5, 0.375, 0.125) at the left edge.
        EXPECT_EQ(Resized(channels, {0, 40, 80, 120}, 2, IPL_INTER_LINEAR), Ints({25, 95}));
    }
}

TEST(IplResize, CubicPassesThroughSamplesAndClampsOvershoot)
{
    for (int channels : {1, 3, 4})
    {
        // Catmull-Rom weights (-0.0703, 0.8672, 0.2266, -0.0234) with the edges repeated; the outer
        // pixels overshoot to -14 (clamped) and 214.
        EXPECT_EQ(Resized(channels, {0, 200}, 4, IPL_INTER_CUBIC), Ints({0, 41, 159, 214}));
        EXPECT_EQ(Resized(channels, {90, 90, 90}, 7, IPL_INTER_CUBIC), Ints(7, 90));
        // A hard step rings: below 0 and above 255 are clamped, not wrapped.
        const Ints step = Resized(channels, {0, 0, 0, 255, 255, 255}, 12, IPL_INTER_CUBIC);
        EXPECT_EQ(step.front(), 0);
        EXPECT_EQ(step.back(), 255);
        for (size_t i = 1; i < step.size(); ++i)
            EXPECT_GE(step[i], step[i - 1]) << i;
    }
}

TEST(IplResize, SuperAveragesTheCoveredArea)
{
    for (int channels : {1, 3, 4})
    {
        EXPECT_EQ(Resized(channels, {0, 40, 80, 120}, 2, IPL_INTER_SUPER), Ints({20, 100}));
        EXPECT_EQ(Resized(channels, {0, 30, 60}, 2, IPL_INTER_SUPER), Ints({10, 50})); // 1.5 samples each
        EXPECT_EQ(Resized(channels, {0, 100}, 4, IPL_INTER_SUPER), Ints({0, 0, 100, 100}));
        EXPECT_EQ(Resized(channels, {0, 90}, 3, IPL_INTER_SUPER), Ints({0, 45, 90}));
    }
}

TEST(IplResize, ChannelsStayApartAndBothAxesScale)
{
    Image src = Make(4, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            At(src.get(), x, y, 0) = 10;
            At(src.get(), x, y, 1) = (unsigned char)(100 * x);
            At(src.get(), x, y, 2) = (unsigned char)(200 * y);
            At(src.get(), x, y, 3) = 255;
        }
    Image dst = Make(4, 4, 4);
    iplResize(src.get(), dst.get(), 4, 2, 4, 2, IPL_INTER_LINEAR);
    EXPECT_EQ(ChannelOf(dst.get(), 0, 2), Ints({10, 10, 10, 10}));
    EXPECT_EQ(ChannelOf(dst.get(), 1, 2), Ints({0, 25, 75, 100}));
    EXPECT_EQ(ChannelOf(dst.get(), 3, 3), Ints({255, 255, 255, 255}));
    std::vector<int> column;
    for (int y = 0; y < 4; ++y)
        column.push_back(At(dst.get(), 1, y, 2));
    EXPECT_EQ(column, Ints({0, 50, 150, 200}));
}

TEST(IplResize, StorageOrderDoesNotTurnThePicture)
{
    // A bottom-up source into a top-down destination and the other way: row 0 stays the top row.
    for (int srcOrigin : {IPL_ORIGIN_TL, IPL_ORIGIN_BL})
        for (int dstOrigin : {IPL_ORIGIN_TL, IPL_ORIGIN_BL})
            for (int interpolation : {IPL_INTER_NN, IPL_INTER_LINEAR, IPL_INTER_CUBIC, IPL_INTER_SUPER})
            {
                Image src = Make(1, 1, 3, srcOrigin);
                At(src.get(), 0, 0) = 10;
                At(src.get(), 0, 1) = 20;
                At(src.get(), 0, 2) = 30;
                Image dst = Make(1, 2, 3, dstOrigin);
                iplResize(src.get(), dst.get(), 2, 1, 3, 3, interpolation);
                EXPECT_EQ(At(dst.get(), 1, 0), 10);
                EXPECT_EQ(At(dst.get(), 1, 2), 30);
            }
}

TEST(IplResize, RefusesMismatchedOrBrokenImages)
{
    Image src = Row(3, {1, 2, 3});
    Image dst = Make(4, 6, 1, IPL_ORIGIN_TL, 0x5A); // another channel count
    iplResize(src.get(), dst.get(), 2, 1, 1, 1, IPL_INTER_LINEAR);
    EXPECT_EQ(At(dst.get(), 0, 0), 0x5A);
    Image same = Make(3, 6, 1, IPL_ORIGIN_TL, 0x5A);
    iplResize(src.get(), same.get(), 0, 1, 1, 1, IPL_INTER_LINEAR); // no factor
    EXPECT_EQ(At(same.get(), 0, 0), 0x5A);
    iplResize(nullptr, same.get(), 2, 1, 1, 1, IPL_INTER_LINEAR);
    iplResize(src.get(), nullptr, 2, 1, 1, 1, IPL_INTER_LINEAR);
    EXPECT_EQ(At(same.get(), 0, 0), 0x5A);
}

TEST(IplRotate, QuarterTurnAboutTheCentreMovesPixelsExactly)
{
    // Source pixel (x, y) holds 10 * y + x + 1.
    Image src = Make(3, 3, 3, IPL_ORIGIN_BL);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                At(src.get(), x, y, c) = (unsigned char)(10 * y + x + 1 + c * 100);
    for (int interpolation : {IPL_INTER_NN, IPL_INTER_LINEAR})
    {
        Image dst = Make(3, 3, 3);
        double xs = 0, ys = 0;
        ASSERT_EQ(ippiAddRotateShift(1.5, 1.5, 90, &xs, &ys), 0);
        iplRotate(src.get(), dst.get(), 90, xs, ys, interpolation);
        // Clockwise on screen: the top row becomes the right column, top to bottom.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(At(dst.get(), x, y, 1), 100 + 10 * (2 - x) + y + 1) << x << "," << y;
        // Half a turn.
        xs = ys = 0;
        ippiAddRotateShift(1.5, 1.5, 180, &xs, &ys);
        iplRotate(src.get(), dst.get(), 180, xs, ys, interpolation);
        EXPECT_EQ(At(dst.get(), 0, 0), 10 * 2 + 2 + 1);
        EXPECT_EQ(At(dst.get(), 2, 1, 2), 200 + 10 + 1);
    }
}

TEST(IplRotate, LeavesUncoveredPixelsAndInterpolatesBetween)
{
    Image src = Make(1, 4, 2, IPL_ORIGIN_TL, 200);
    Image dst = Make(1, 4, 2, IPL_ORIGIN_TL, 7);
    double xs = 0, ys = 0;
    ippiAddRotateShift(2, 1, 90, &xs, &ys);
    iplRotate(src.get(), dst.get(), 90, xs, ys, IPL_INTER_LINEAR);
    // The turned 2 x 4 picture covers the middle columns only.
    EXPECT_EQ(ChannelOf(dst.get(), 0, 0), Ints({7, 200, 200, 7}));
    EXPECT_EQ(ChannelOf(dst.get(), 0, 1), Ints({7, 200, 200, 7}));

    // Between two columns of 0 and 100 a half-pixel shift gives their mean; a whole pixel leaves
    // the first column uncovered.
    Image two = Make(1, 2, 1);
    At(two.get(), 1, 0) = 100;
    Image out = Make(1, 2, 1, IPL_ORIGIN_TL, 7);
    iplRotate(two.get(), out.get(), 0, 0.5, 0, IPL_INTER_LINEAR);
    EXPECT_EQ(ChannelOf(out.get(), 0), Ints({0, 50}));
    iplRotate(two.get(), out.get(), 0, 0.5, 0, IPL_INTER_NN);
    EXPECT_EQ(ChannelOf(out.get(), 0), Ints({0, 100}));
    Image fresh = Make(1, 2, 1, IPL_ORIGIN_TL, 7);
    iplRotate(two.get(), fresh.get(), 0, 1, 0, IPL_INTER_LINEAR);
    EXPECT_EQ(ChannelOf(fresh.get(), 0), Ints({7, 0}));
}

TEST(IplRotate, ShiftAgreesWithRotationAboutTheCentre)
{
    double xs = 1, ys = 2;
    ASSERT_EQ(ippiAddRotateShift(10, 0, 90, &xs, &ys), 0);
    // (10, 0) stays where it is: R (10, 0) = (0, 10), plus (10, -10).
    EXPECT_NEAR(xs, 1 + 10, 1e-9);
    EXPECT_NEAR(ys, 2 - 10, 1e-9);
    EXPECT_NE(ippiAddRotateShift(0, 0, 0, nullptr, &ys), 0);
}
