#include "TDString.h"

#include "TextUnits.h"

#include <cstring>
#include <utility>

TDString::TDString(const TDString& other)
{
    if (other.buffer_)
        SetText(other.buffer_, other.length_);
}

TDString::TDString(TDString&& other) noexcept
    : length_(std::exchange(other.length_, 0)), buffer_(std::exchange(other.buffer_, nullptr))
{
}

TDString::TDString(const char* text, size_t count)
{
    if (!text)
        return;
    if (count == npos)
        count = std::strlen(text);
    SetText(text, count);
}

TDString::~TDString()
{
    delete[] buffer_;
}

TDString& TDString::operator=(TDString other) noexcept
{
    std::swap(length_, other.length_);
    std::swap(buffer_, other.buffer_);
    return *this;
}

void TDString::Clear()
{
    delete[] buffer_;
    buffer_ = nullptr;
    length_ = 0;
}

void TDString::SetText(const char* text, size_t count)
{
    // Copy before freeing: the text may lie inside this string's own buffer.
    char* copy = nullptr;
    try
    {
        copy = TextUnits::NewCopy(text, count);
    }
    catch (...)
    {
        Clear();
        throw;
    }
    Clear();
    if (copy)
    {
        buffer_ = copy;
        length_ = count;
    }
}

bool TDString::EqualsNoCase(const TDString& other) const
{
    return length_ == other.length_ && TextUnits::EqualNoCase(buffer_, other.buffer_, length_);
}
