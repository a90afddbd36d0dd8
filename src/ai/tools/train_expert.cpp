// Learns the expert's one-to-one Master table and writes it as the source the game builds in:
//
//     ludo_train_expert [--out FILE] [--learners N]
//
// With the defaults (the plan that made the table in core/OneToOneWeights.inc, 14 learners) it
// writes that very table; it takes about 20 minutes on 14 cores. Each epoch prints the share of
// matches the table's greedy choice wins against a uniform seat.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "ai/OneToOneTraining.h"

int main(int argc, char** argv) {
    const char* out = "OneToOneWeights.inc";
    core::TrainingPlan plan = core::learnedTablePlan();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--learners") == 0 && i + 1 < argc) {
            plan.learners = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: ludo_train_expert [--out FILE] [--learners N]\n";
            return 2;
        }
    }
    core::OneToOneValue value;
    core::train(value, plan, [](int stage, int epoch, double wins) {
        std::printf("stage %d epoch %2d: greedy choice wins %.2f %%\n", stage + 1, epoch + 1,
                    100 * wins);
        std::fflush(stdout);
    });
    std::ofstream file(out, std::ios::binary);
    file << core::weightsSource(value);
    if (!file) {
        std::cerr << "ludo_train_expert: could not write " << out << "\n";
        return 1;
    }
    std::printf("wrote %s\n", out);
    return 0;
}
