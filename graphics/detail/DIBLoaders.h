// The loaders and writers behind the picture's creation, load and save members. Each holds its
// parameters only; the member that uses it makes it on the stack and runs it once. Loaders trust
// nothing they read: sizes, bit counts, compressions, colour counts and offsets are checked before
// anything is allocated, and a failed load leaves nothing allocated in the record.
#pragma once
#include <windows.h>

#include <afx.h>

#include <iosfwd>

#include "QN_DIBTypes.h"

class CBitmap;

namespace qnlibs::graphics
{
class CQN_DIBLoaderFromParams : public IQN_DIBLoader
{
  public:
    CQN_DIBLoaderFromParams(int width, int height, int bitCount, int colorsUsed)
        : m_width(width), m_height(height), m_bitCount(bitCount), m_colorsUsed(colorsUsed)
    {
    }
    bool Load(SQN_DIBData& data) override;

  private:
    int m_width, m_height, m_bitCount, m_colorsUsed;
};

class CQN_DIBLoaderFromBitmap : public IQN_DIBLoader
{
  public:
    explicit CQN_DIBLoaderFromBitmap(HBITMAP bitmap) : m_bitmap(bitmap) {}
    bool Load(SQN_DIBData& data) override;

  private:
    HBITMAP m_bitmap;
};

class CQN_DIBLoaderFromBMP : public IQN_DIBLoader
{
  public:
    explicit CQN_DIBLoaderFromBMP(const char* path) : m_path(path) {}
    bool Load(SQN_DIBData& data) override;

  private:
    CString m_path;
};

class CQN_DIBLoaderFromGDIPlus : public IQN_DIBLoader
{
  public:
    CQN_DIBLoaderFromGDIPlus(const char* path, EPixelFormat format) : m_path(path), m_format(format) {}
    bool Load(SQN_DIBData& data) override;

  private:
    CString m_path;
    EPixelFormat m_format;
};

class CQN_DIBLoaderFromStream : public IQN_DIBLoader
{
  public:
    explicit CQN_DIBLoaderFromStream(std::istream& stream) : m_stream(&stream) {}
    bool Load(SQN_DIBData& data) override;

  private:
    std::istream* m_stream;
};

class CQN_DIBWriterToBitmap : public IQN_DIBWriter
{
  public:
    CQN_DIBWriterToBitmap(CBitmap& bitmap, int width, int height, COLORREF background)
        : m_bitmap(&bitmap), m_width(width), m_height(height), m_background(background)
    {
    }
    bool Write(const SQN_DIBData& data) override;

  private:
    CBitmap* m_bitmap;
    int m_width, m_height;
    COLORREF m_background;
};

class CQN_DIBWriterToBMP : public IQN_DIBWriter
{
  public:
    explicit CQN_DIBWriterToBMP(const char* path) : m_path(path) {}
    bool Write(const SQN_DIBData& data) override;

  private:
    CString m_path;
};

class CQN_DIBWriterToStream : public IQN_DIBWriter
{
  public:
    explicit CQN_DIBWriterToStream(std::ostream& stream) : m_stream(&stream) {}
    bool Write(const SQN_DIBData& data) override;

  private:
    std::ostream* m_stream;
};
} // namespace qnlibs::graphics

class CQN_DIBLoaderFromJPG : public IQN_DIBLoader
{
  public:
    explicit CQN_DIBLoaderFromJPG(const char* path) : m_path(path) {}
    bool Load(SQN_DIBData& data) override;

  private:
    CString m_path;
};

class CQN_DIBWriterToJPG : public IQN_DIBWriter
{
  public:
    CQN_DIBWriterToJPG(const char* path, float quality) : m_path(path), m_quality(quality) {}
    bool Write(const SQN_DIBData& data) override;

  private:
    CString m_path;
    float m_quality;
};
