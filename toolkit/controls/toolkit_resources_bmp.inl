// The .BMP writers behind MakeBmp8 and MakeBmp32, kept out of the header's
// reading path.

template <typename PixelFn>
std::vector<std::uint8_t> MakeBmp8(int width, int height, const std::vector<std::uint32_t>& palette,
                                   PixelFn pixel) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3u) & ~3u;
    const std::uint32_t table = static_cast<std::uint32_t>(palette.size()) * 4u;
    const std::uint32_t offset = 14u + 40u + table;
    const std::uint32_t total = offset + stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out(total, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, total);
    put32(10, offset);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 8;
    put32(34, stride * static_cast<std::uint32_t>(height));
    put32(46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out[54 + i * 4 + 0] = static_cast<std::uint8_t>(palette[i]);
        out[54 + i * 4 + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
        out[54 + i * 4 + 2] = static_cast<std::uint8_t>(palette[i] >> 16);
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) out[row + static_cast<std::size_t>(x)] = pixel(x, y);
    }
    return out;
}

template <typename PixelFn>
std::vector<std::uint8_t> MakeBmp32(int width, int height, PixelFn pixel) {
    // A version-4 header (108 bytes) whose bit masks name the alpha byte.
    constexpr std::uint32_t kHeader = 108;
    const std::uint32_t offset = 14u + kHeader;
    const std::uint32_t imageBytes = 4u * static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out(offset + imageBytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, offset + imageBytes);
    put32(10, offset);
    put32(14, kHeader);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 32;
    put32(30, 3);  // bit fields
    put32(34, imageBytes);
    put32(54, 0x00FF0000);  // red, green, blue and alpha masks
    put32(58, 0x0000FF00);
    put32(62, 0x000000FF);
    put32(66, 0xFF000000);
    put32(70, 0x73524742);  // the "sRGB" colour space
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * 4u * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) put32(row + 4u * static_cast<std::size_t>(x), pixel(x, y));
    }
    return out;
}
