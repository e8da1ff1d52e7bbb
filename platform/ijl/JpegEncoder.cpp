/*
 * Turns 8-bit grey or three-channel pixels into a complete baseline JPEG in a byte vector.
 * EncodeBaseline checks the input, writes the header segments, then walks the picture in strips
 * one MCU high: each strip is converted to float planes, cut into 8 by 8 blocks and passed to
 * BlockCoder, which transforms, quantises and Huffman-codes them through BitWriter into the same
 * vector. The headers must describe what the coder does, so the tables written there are the ones
 * used for coding. Shared tables are built when the DLL starts and only read afterwards.
 */
#include <windows.h>

#include "JpegEncoder.h"

#include <algorithm>
#include <cmath>

namespace qnjpeg
{
namespace
{
// Position in the block (natural order) of each coefficient in zig-zag order.
constexpr uint8_t kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                                 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                                 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Both base tables are in natural (row by row) order, as the coefficients are; quality 50 gives
// them unchanged.
constexpr uint8_t kLumaQuant[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

constexpr uint8_t kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                      24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                      99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                      99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The standard Huffman tables: code counts per length 1..16, then the symbols in code order.
constexpr uint8_t kDcLumaBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kDcChromaBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

constexpr uint8_t kAcLumaBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
constexpr uint8_t kAcLumaValues[] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

constexpr uint8_t kAcChromaBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
constexpr uint8_t kAcChromaValues[] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
static_assert(sizeof(kAcLumaValues) == 162 && sizeof(kAcChromaValues) == 162);

// Code and length per symbol, built from the counts per length (canonical Huffman codes).
struct HuffmanCodes
{
    uint16_t code[256] = {};
    uint8_t length[256] = {};

    HuffmanCodes(const uint8_t bits[16], const uint8_t* values)
    {
        // Codes count upwards within a length and gain a 0 bit at each longer one. With
        // kDcLumaBits, symbol 0 gets 00, symbols 1 to 5 get 010 to 110, symbol 6 gets 1110 and
        // symbol 7 gets 11110. A decoder rebuilds the same codes from the counts and symbols in
        // the header.
        unsigned next = 0;
        int k = 0;
        for (int len = 1; len <= 16; ++len)
        {
            for (int i = 0; i < bits[len - 1]; ++i, ++k)
            {
                code[values[k]] = uint16_t(next++);
                length[values[k]] = uint8_t(len);
            }
            next <<= 1;
        }
    }
};

class BitWriter
{
  public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void Put(unsigned bits, int count)
    {
        // Bits above count are masked off, which PutValue relies on for negative values. At most 7
        // bits wait here and a code adds at most 16, so 23 of the 32 bits are in use.
        m_buffer = (m_buffer << count) | (bits & ((1u << count) - 1));
        m_count += count;
        while (m_count >= 8)
        {
            m_count -= 8;
            const uint8_t byte = uint8_t(m_buffer >> m_count);
            m_out.push_back(byte);
            if (byte == 0xFF)
                m_out.push_back(0); // a data byte 0xFF must not read as a marker
        }
        m_buffer &= (1u << m_count) - 1;
    }

    // Pads the last byte with one-bits, as the format asks.
    void Flush()
    {
        // Between 1 and 7 bits are waiting: with 3, five one-bits complete the byte. With none,
        // nothing is added.
        if (m_count > 0)
            Put(0x7F, 8 - m_count);
    }

  private:
    std::vector<uint8_t>& m_out;
    uint32_t m_buffer = 0;
    int m_count = 0;
};

// Orthonormal 8-point DCT basis, scaled so that the 2-D transform gives the format's coefficients.
struct DctTable
{
    float c[8][8];
    DctTable()
    {
        // A flat block of value 100 comes out as 800 in coefficient 0 and nothing elsewhere, as
        // each of the two passes multiplies it by 8 times 0.3536.
        const double pi = 3.14159265358979323846;
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                c[u][x] = float((u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * pi / 16));
    }
};

// The tables are built when the DLL starts rather than on first use: a guarded local static would
// make the threads runtime allocate a lock that no unload gives back.
const DctTable g_dct;

const DctTable& Dct()
{
    return g_dct;
}

class BlockCoder
{
  public:
    BlockCoder(BitWriter& bits) : m_bits(bits) {}

    // Transforms, quantises and codes one block of level-shifted samples.
    void Code(const float block[64], const float reciprocalQuant[64], const HuffmanCodes& dc, const HuffmanCodes& ac,
              int& previousDc)
    {
        // The transform is split into two passes, rows into tmp and then columns, which takes 1024
        // multiplications where the direct sum takes 4096.
        const auto& c = Dct().c;
        float tmp[64];
        for (int y = 0; y < 8; ++y)
            for (int u = 0; u < 8; ++u)
            {
                float s = 0;
                for (int x = 0; x < 8; ++x)
                    s += c[u][x] * block[y * 8 + x];
                tmp[y * 8 + u] = s;
            }
        int coef[64];
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u)
            {
                float s = 0;
                for (int y = 0; y < 8; ++y)
                    s += c[v][y] * tmp[y * 8 + u];
                coef[v * 8 + u] = int(std::lround(s * reciprocalQuant[v * 8 + u]));
            }

        // The DC value is coded as the difference from the previous block of the same component,
        // so the caller keeps one predictor per component and blocks must come in stream order.
        // After -64, a -60 is coded as 4.
        const int diff = coef[0] - previousDc;
        previousDc = coef[0];
        PutValue(diff, dc, 0);
        int run = 0;
        for (int k = 1; k < 64; ++k)
        {
            const int value = coef[kZigZag[k]];
            if (value == 0)
            {
                ++run;
                continue;
            }
            // A symbol has four bits for the run, so longer runs are split, with 0xF0 standing for
            // 16 zeros. With 20 zeros before a value, one 0xF0 goes out and the value carries run
            // 4. Splitting only once a value follows leaves trailing zeros to the end-of-block
            // symbol.
            while (run > 15)
            {
                m_bits.Put(ac.code[0xF0], ac.length[0xF0]);
                run -= 16;
            }
            PutValue(value, ac, run << 4);
            run = 0;
        }
        // Symbol 0 ends the block and stands for the zeros left. When coefficient 63 is not zero
        // the block is already full and the symbol must not be written.
        if (run > 0)
            m_bits.Put(ac.code[0], ac.length[0]);
    }

  private:
    // Codes the value's size category (combined with a run for AC) and then its bits.
    void PutValue(int value, const HuffmanCodes& table, int runBits)
    {
        // The size is the number of bits in the magnitude, and a negative value is sent as value -
        // 1 cut to that size: 5 has size 3 and bits 101, while -5 becomes -6 and bits 010. A
        // leading 0 thus tells the decoder the value is negative. Zero has size 0 and no further
        // bits.
        const int magnitude = value < 0 ? -value : value;
        int size = 0;
        while ((magnitude >> size) != 0)
            ++size;
        const int symbol = runBits | size;
        m_bits.Put(table.code[symbol], table.length[symbol]);
        if (size)
            m_bits.Put(unsigned(value < 0 ? value - 1 : value), size);
    }

    BitWriter& m_bits;
};

void PutWord(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutHuffmanTable(std::vector<uint8_t>& out, int cls, int id, const uint8_t bits[16], const uint8_t* values)
{
    int count = 0;
    for (int i = 0; i < 16; ++i)
        count += bits[i];
    PutWord(out, 0xFFC4);
    // The length counts itself, the class and id byte, the 16 counts and the symbols: 31 for a DC
    // table, 181 for an AC table.
    PutWord(out, unsigned(2 + 1 + 16 + count));
    out.push_back(uint8_t(cls << 4 | id));
    out.insert(out.end(), bits, bits + 16);
    out.insert(out.end(), values, values + count);
}

// One strip of component planes, padded to whole MCUs with the last pixel repeated.
struct Planes
{
    int width;  // padded
    int height; // padded strip height
    std::vector<float> y, cb, cr;
};

const HuffmanCodes dcLuma(kDcLumaBits, kDcValues), acLuma(kAcLumaBits, kAcLumaValues);
const HuffmanCodes dcChroma(kDcChromaBits, kDcValues), acChroma(kAcChromaBits, kAcChromaValues);
} // namespace

void ScaledQuantTable(bool chroma, int quality, uint8_t out[64])
{
    // The clamp also keeps the division below from meeting 0. Quality 75 gives scale 50, so a base
    // of 16 becomes 8; quality 10 gives 500 and 80. At quality 100 the scale is 0 and each entry
    // is raised to 1, as a quantiser of 0 is not allowed; the upper limit keeps entries in one
    // byte.
    quality = std::clamp(quality, 1, 100);
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    const uint8_t* base = chroma ? kChromaQuant : kLumaQuant;
    for (int i = 0; i < 64; ++i)
        out[i] = uint8_t(std::clamp((base[i] * scale + 50) / 100, 1, 255));
}

bool EncodeBaseline(const EncodeInput& in, std::vector<uint8_t>& out)
{
    // The frame header stores each dimension in 16 bits. A refused input leaves out untouched,
    // since it is cleared only after the checks.
    if (!in.pixels || in.width <= 0 || in.height <= 0 || in.width > 65535 || in.height > 65535)
        return false;
    if (in.channels != 1 && in.channels != 3)
        return false;
    const bool colour = in.channels == 3;
    const bool reduce = colour && in.reduceChroma;
    // With reduced chroma an MCU covers 16 by 16 pixels: four luma blocks and one block each of Cb
    // and Cr. Otherwise it covers 8 by 8 with one block per component.
    const int mcuSize = reduce ? 16 : 8;

    uint8_t quant[2][64];
    ScaledQuantTable(false, in.quality, quant[0]);
    ScaledQuantTable(true, in.quality, quant[1]);
    float reciprocal[2][64];
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 64; ++i)
            reciprocal[t][i] = 1.0f / quant[t][i];

    out.clear();
    out.reserve(size_t(in.width) * in.height / 4 + 1024);
    PutWord(out, 0xFFD8);
    // JFIF application segment: version 1.1, no density units, aspect 1:1, no thumbnail.
    const uint8_t jfif[] = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.insert(out.end(), jfif, jfif + sizeof(jfif));
    for (int t = 0; t < (colour ? 2 : 1); ++t)
    {
        // Length 67 is 2 for itself, 1 for the table id and 64 for the values, which the format
        // wants in zig-zag order.
        PutWord(out, 0xFFDB);
        PutWord(out, 67);
        out.push_back(uint8_t(t));
        for (int k = 0; k < 64; ++k)
            out.push_back(quant[t][kZigZag[k]]);
    }
    PutWord(out, 0xFFC0);
    PutWord(out, unsigned(8 + 3 * in.channels));
    out.push_back(8);
    PutWord(out, unsigned(in.height));
    PutWord(out, unsigned(in.width));
    out.push_back(uint8_t(in.channels));
    out.push_back(1);
    // Horizontal and vertical sampling factors, one per half byte: 2 by 2 luma blocks per MCU when
    // chroma is reduced. They must agree with mcuSize and the block loops below.
    out.push_back(reduce ? 0x22 : 0x11);
    out.push_back(0);
    if (colour)
    {
        const uint8_t chroma[] = {2, 0x11, 1, 3, 0x11, 1};
        out.insert(out.end(), chroma, chroma + sizeof(chroma));
    }
    PutHuffmanTable(out, 0, 0, kDcLumaBits, kDcValues);
    PutHuffmanTable(out, 1, 0, kAcLumaBits, kAcLumaValues);
    if (colour)
    {
        PutHuffmanTable(out, 0, 1, kDcChromaBits, kDcValues);
        PutHuffmanTable(out, 1, 1, kAcChromaBits, kAcChromaValues);
    }
    PutWord(out, 0xFFDA);
    PutWord(out, unsigned(6 + 2 * in.channels));
    out.push_back(uint8_t(in.channels));
    out.push_back(1);
    out.push_back(0x00);
    if (colour)
    {
        const uint8_t chroma[] = {2, 0x11, 3, 0x11};
        out.insert(out.end(), chroma, chroma + sizeof(chroma));
    }
    out.push_back(0);
    out.push_back(63);
    out.push_back(0);

    BitWriter bits(out);
    BlockCoder coder(bits);
    int dcY = 0, dcCb = 0, dcCr = 0;

    Planes planes;
    // Rounds up to whole MCUs: a width of 100 gives 112 with 16-pixel MCUs and 104 with 8-pixel
    // ones.
    planes.width = (in.width + mcuSize - 1) / mcuSize * mcuSize;
    planes.height = mcuSize;
    const size_t planeSize = size_t(planes.width) * mcuSize;
    planes.y.resize(planeSize);
    if (colour)
    {
        planes.cb.resize(planeSize);
        planes.cr.resize(planeSize);
    }
    const int redAt = in.bgr ? 2 : 0;
    const int blueAt = in.bgr ? 0 : 2;
    float block[64];

    for (int top = 0; top < in.height; top += mcuSize)
    {
        // Colour conversion of one strip of rows, level-shifted by 128.
        for (int r = 0; r < mcuSize; ++r)
        {
            // Rows past the bottom repeat the last one: with height 20 and 16-row strips, the
            // second strip reads rows 16 to 19 and then row 19 twelve more times.
            const int row = std::min(top + r, in.height - 1);
            const int stored = in.bottomUp ? in.height - 1 - row : row;
            const unsigned char* src = in.pixels + stored * in.stride;
            float* py = &planes.y[size_t(r) * planes.width];
            if (colour)
            {
                float* pb = &planes.cb[size_t(r) * planes.width];
                float* pr = &planes.cr[size_t(r) * planes.width];
                for (int x = 0; x < in.width; ++x)
                {
                    const float red = src[3 * x + redAt], green = src[3 * x + 1], blue = src[3 * x + blueAt];
                    // Only luma needs the shift by 128; the weights of each chroma plane add up to
                    // 0, so a grey pixel already gives 0 there.
                    py[x] = 0.299f * red + 0.587f * green + 0.114f * blue - 128.0f;
                    pb[x] = -0.168736f * red - 0.331264f * green + 0.5f * blue;
                    pr[x] = 0.5f * red - 0.418688f * green - 0.081312f * blue;
                }
                for (int x = in.width; x < planes.width; ++x)
                {
                    py[x] = py[in.width - 1];
                    pb[x] = pb[in.width - 1];
                    pr[x] = pr[in.width - 1];
                }
            }
            else
            {
                for (int x = 0; x < in.width; ++x)
                    py[x] = float(src[x]) - 128.0f;
                for (int x = in.width; x < planes.width; ++x)
                    py[x] = py[in.width - 1];
            }
        }

        for (int left = 0; left < planes.width; left += mcuSize)
        {
            // The format fixes the order within an MCU: luma blocks left to right and top to
            // bottom, then Cb, then Cr.
            for (int by = 0; by < mcuSize; by += 8)
                for (int bx = 0; bx < mcuSize; bx += 8)
                {
                    for (int y = 0; y < 8; ++y)
                        for (int x = 0; x < 8; ++x)
                            block[y * 8 + x] = planes.y[size_t(by + y) * planes.width + left + bx + x];
                    coder.Code(block, reciprocal[0], dcLuma, acLuma, dcY);
                }
            if (!colour)
                continue;
            for (int plane = 0; plane < 2; ++plane)
            {
                const std::vector<float>& p = plane == 0 ? planes.cb : planes.cr;
                if (reduce)
                {
                    for (int y = 0; y < 8; ++y)
                        for (int x = 0; x < 8; ++x)
                        {
                            // Each sample is the mean of 2 by 2 pixels: with a padded width of
                            // 112, x = 1 and y = 1 in the first MCU average entries 226, 227, 338
                            // and 339. Padding to 16 keeps all four inside the plane.
                            const size_t at = size_t(2 * y) * planes.width + left + 2 * x;
                            block[y * 8 + x] =
                                0.25f * (p[at] + p[at + 1] + p[at + planes.width] + p[at + planes.width + 1]);
                        }
                }
                else
                {
                    for (int y = 0; y < 8; ++y)
                        for (int x = 0; x < 8; ++x)
                            block[y * 8 + x] = p[size_t(y) * planes.width + left + x];
                }
                coder.Code(block, reciprocal[1], dcChroma, acChroma, plane == 0 ? dcCb : dcCr);
            }
        }
    }
    // The waiting bits must go out before the end marker, which bypasses the BitWriter because its
    // 0xFF must not be followed by a stuffed 0.
    bits.Flush();
    PutWord(out, 0xFFD9);
    return true;
}
} // namespace qnjpeg
