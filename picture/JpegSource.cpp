// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/JpegSource.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include <jerror.h>
#include <jpeglib.h>

namespace zelanor::picture {

namespace {

constexpr std::size_t kReadSize = 64 * 1024;
// More than the longest look ahead: a scan's marker and header.
constexpr std::size_t kLookAhead = 32;
constexpr unsigned char kEndOfImage[] = {0xFF, JPEG_EOI};
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kTemporary = 0x01;  // with no segment, like the start and end of the image

std::size_t BigEndian16(const unsigned char* bytes)
{
    return (std::size_t(bytes[0]) << 8) | bytes[1];
}

class JpegSource {
public:
    static void Attach(j_decompress_ptr cinfo, const JpegInput& input);
    static JpegSource& Of(j_decompress_ptr cinfo) { return *reinterpret_cast<JpegSource*>(cinfo->src); }

    void LeaveOutLaterScansOf(const ComponentIds& components);
    int LeftOutScans() const { return leftOut_; }

private:
    struct Span {
        std::size_t length;
        bool kept;
    };

    static boolean Fill(j_decompress_ptr cinfo);
    static void Skip(j_decompress_ptr cinfo, long count);
    static void Init(j_decompress_ptr) {}
    static void Term(j_decompress_ptr) {}

    bool Ensure(std::size_t count);
    Span NextSpan();
    bool IsLeftOut(const unsigned char* scanHeader) const;
    bool AtScan() const
    {
        return size_ - position_ >= 2 && data_[position_] == 0xFF && data_[position_ + 1] == kStartOfScan;
    }

    jpeg_source_mgr pub_;  // first, so that libjpeg's pointer to it is one to the source
    std::FILE* file_ = nullptr;
    unsigned char* buffer_ = nullptr;  // a file's data read so far
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;  // of what libjpeg has not been handed yet
    bool handedAny_ = false;
    bool leavingOut_ = false;      // inside a scan left out
    std::size_t segmentLeft_ = 0;  // bytes of a marker's segment still to hand over
    ComponentIds leftOutComponents_;
    int leftOut_ = 0;
};

void JpegSource::Attach(j_decompress_ptr cinfo, const JpegInput& input)
{
    static_assert(std::is_standard_layout_v<JpegSource> && std::is_trivially_destructible_v<JpegSource>);
    void* memory = cinfo->mem->alloc_small(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT,
                                           sizeof(JpegSource));
    auto* source = new (memory) JpegSource;
    source->pub_.init_source = Init;
    source->pub_.fill_input_buffer = Fill;
    source->pub_.skip_input_data = Skip;
    source->pub_.resync_to_restart = jpeg_resync_to_restart;
    source->pub_.term_source = Term;
    source->pub_.next_input_byte = nullptr;
    source->pub_.bytes_in_buffer = 0;
    if (input.file) {
        source->file_ = input.file;
        source->buffer_ = static_cast<unsigned char*>(
            cinfo->mem->alloc_large(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kReadSize));
        source->data_ = source->buffer_;
    } else {
        source->data_ = reinterpret_cast<const unsigned char*>(input.data.data());
        source->size_ = static_cast<std::size_t>(input.data.size());
    }
    cinfo->src = &source->pub_;
}

void JpegSource::LeaveOutLaterScansOf(const ComponentIds& components)
{
    leftOutComponents_ = components;
}

// Whether at least `count` bytes are there from the position on, reading
// more of a file as needed. libjpeg asks for more only once it has used
// everything it was handed, so what lies before the position may go.
bool JpegSource::Ensure(std::size_t count)
{
    while (size_ - position_ < count) {
        if (!file_)
            return false;
        std::memmove(buffer_, buffer_ + position_, size_ - position_);
        size_ -= position_;
        position_ = 0;
        const std::size_t read = std::fread(buffer_ + size_, 1, kReadSize - size_, file_);
        if (read == 0)
            return false;
        size_ += read;
    }
    return true;
}

// The next stretch of the data that is either all handed to libjpeg or all
// left out; empty at the end of the data. Marker segments are passed over by
// their length, entropy-coded data up to the next marker, as libjpeg reads them.
JpegSource::Span JpegSource::NextSpan()
{
    if (!Ensure(1))
        return {0, true};
    if (segmentLeft_ > 0) {
        const std::size_t length = std::min(segmentLeft_, size_ - position_);
        segmentLeft_ -= length;
        return {length, true};
    }
    const unsigned char* at = data_ + position_;
    if (at[0] != 0xFF) {
        const auto* marker = static_cast<const unsigned char*>(std::memchr(at, 0xFF, size_ - position_));
        return {marker ? std::size_t(marker - at) : size_ - position_, !leavingOut_};
    }
    if (!Ensure(2))
        return {1, !leavingOut_};
    at = data_ + position_;
    const unsigned char code = at[1];
    // A stuffed zero, a restart marker or a fill byte belongs to the data around it.
    if (code == 0x00 || (code >= JPEG_RST0 && code <= JPEG_RST0 + 7) || code == 0xFF)
        return {code == 0xFF ? std::size_t(1) : std::size_t(2), !leavingOut_};
    leavingOut_ = false;
    if (code == JPEG_EOI || code == kStartOfImage || code == kTemporary || !Ensure(4))
        return {2, true};
    at = data_ + position_;
    const std::size_t length = BigEndian16(at + 2);
    if (code == kStartOfScan && leftOutComponents_.any() && Ensure(2 + std::min<std::size_t>(length, 16))) {
        at = data_ + position_;
        if (IsLeftOut(at)) {
            leavingOut_ = true;
            ++leftOut_;
            return {2 + length, false};
        }
    }
    segmentLeft_ = length;
    return {2, true};
}

// For a scan's marker and header: whether it carries later coefficients of
// one component whose later scans are left out.
bool JpegSource::IsLeftOut(const unsigned char* scanHeader) const
{
    const std::size_t length = BigEndian16(scanHeader + 2);
    const int components = scanHeader[4];
    if (components != 1 || length != 8)
        return false;
    const int componentId = scanHeader[5];
    const int first = scanHeader[7];
    const int last = scanHeader[8];
    return first > 0 && first <= last && last < 64 && leftOutComponents_.test(std::size_t(componentId));
}

// Hands libjpeg the longest run of data kept in one piece.
boolean JpegSource::Fill(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<JpegSource*>(cinfo->src);
    std::size_t start = 0;
    std::size_t length = 0;
    for (;;) {
        // With a run begun, the buffer must not move under it: a span needs
        // at most a scan's header to look ahead.
        if (length > 0 && source->file_ && source->size_ - source->position_ < kLookAhead)
            break;
        // Nor may it run into a scan: whether one is left out is decided
        // when libjpeg gets to it.
        if (length > 0 && source->AtScan())
            break;
        const Span span = source->NextSpan();
        if (span.length == 0)
            break;
        if (span.kept && length == 0)
            start = source->position_;
        source->position_ += span.length;
        if (span.kept)
            length += span.length;
        else if (length > 0)
            break;
    }
    if (length > 0) {
        source->pub_.next_input_byte = source->data_ + start;
        source->pub_.bytes_in_buffer = length;
        source->handedAny_ = true;
        return TRUE;
    }
    if (!source->handedAny_)
        ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    source->pub_.next_input_byte = kEndOfImage;
    source->pub_.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void JpegSource::Skip(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    if (count <= 0)
        return;
    while (std::size_t(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        Fill(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

} // namespace

void ReadJpegFrom(j_decompress_ptr cinfo, const JpegInput& input)
{
    JpegSource::Attach(cinfo, input);
}

void LeaveOutLaterScansOf(j_decompress_ptr cinfo, const ComponentIds& components)
{
    JpegSource::Of(cinfo).LeaveOutLaterScansOf(components);
}

int LeftOutScans(const jpeg_decompress_struct* cinfo)
{
    return reinterpret_cast<const JpegSource*>(cinfo->src)->LeftOutScans();
}

} // namespace zelanor::picture
