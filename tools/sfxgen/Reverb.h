#pragma once
#include <vector>

namespace ws::sfx {

// A small comb/allpass room. Mono in, mono wet out.
class Reverb {
public:
    // size 0..1 sets the decay, damp 0..1 darkens the tail.
    Reverb(int rate, float size, float damp);
    float process(float x);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_;
    float damp_;
};

}  // namespace ws::sfx
