// The co-branding library's one export. The library holds data only: its
// resource script and files, laid out once as the image the program reads.

#include <vector>

#include "cobrand/cobrand_resources.h"
#include "platform/base/partner_image.h"

extern "C" __attribute__((visibility("default"))) const PartnerImageRef* GetPartnerInstHdl() {
    static const std::vector<unsigned char> image = [] {
        std::vector<PartnerImageInput> files;
        for (const EmbeddedFile& f : CobrandFiles()) files.push_back(PartnerImageInput{f.name, f.data, f.size});
        return WritePartnerImage(CobrandScript(), files);
    }();
    static const PartnerImageRef answer{image.data(), image.size()};
    return &answer;
}
