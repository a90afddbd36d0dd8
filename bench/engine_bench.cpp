// Engine throughput on the virtual clock: routine resumptions and tween sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Tween.h"

using namespace platform;

namespace {

struct Owner : Behaviour {};

Routine sleeper(float longest) {
    for (;;)
        co_await waitSeconds(Random::Range(0.01f, longest));
}

// range(0) routines, each waiting 0.01 s up to range(1) ms at a time, for one virtual second per
// iteration; the clock fast-forwards (or steps at 60 Hz) in between.
void routineResumptions(benchmark::State& state, bool fastForward) {
    Random::seed(1);
    Engine engine;
    Owner& owner = engine.root().addChild().addBehaviour<Owner>();
    const float longest = static_cast<float>(state.range(1)) / 1000.0f;
    for (int i = 0; i < state.range(0); ++i)
        owner.StartCoroutine(sleeper(longest));
    const auto resumptions = engine.resumptions();
    const auto frames = engine.processedFrames();
    for (auto _ : state)
        engine.advance(1.0, fastForward);
    state.SetItemsProcessed(static_cast<std::int64_t>(engine.resumptions() - resumptions));
    // Frames processed per virtual second: 60 when none could be skipped.
    state.counters["frames/s"] = static_cast<double>(engine.processedFrames() - frames) /
                                 static_cast<double>(state.iterations());
}

// range(0) sequences of four tweens, one per element, built and run to completion.
void tweenSequences(benchmark::State& state, bool fastForward) {
    Engine engine;
    std::vector<Element*> elements;
    for (int i = 0; i < state.range(0); ++i)
        elements.push_back(&engine.root().addChild());
    const auto completions = engine.tweens().completions();
    for (auto _ : state) {
        for (Element* e : elements) {
            tween::sequence()
                .append(tween::moveLocalX(*e, 5.0f, 0.04).setEase(Ease::Linear))
                .append(tween::scale(*e, {1.0f, 1.2f}, 0.04))
                .join(tween::rotate(*e, 30.0f, 0.04))
                .append(tween::moveLocalY(*e, 2.0f, 0.04).setEase("OutSine"));
        }
        while (engine.tweens().size() > 0) {
            if (fastForward)
                engine.fastForwardStep();
            else
                engine.step();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(engine.tweens().completions() - completions));
}

void BM_RoutineResumptionsFastForward(benchmark::State& s) {
    routineResumptions(s, true);
}
void BM_RoutineResumptions60Hz(benchmark::State& s) {
    routineResumptions(s, false);
}
void BM_TweenSequencesFastForward(benchmark::State& s) {
    tweenSequences(s, true);
}
void BM_TweenSequences60Hz(benchmark::State& s) {
    tweenSequences(s, false);
}

BENCHMARK(BM_RoutineResumptionsFastForward)->Args({10, 3000})->Args({100, 500})->Args({10000, 500});
BENCHMARK(BM_RoutineResumptions60Hz)->Args({10, 3000})->Args({100, 500})->Args({10000, 500});
BENCHMARK(BM_TweenSequencesFastForward)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_TweenSequences60Hz)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
