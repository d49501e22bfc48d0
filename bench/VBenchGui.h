#pragma once
// The main of the benchmarks that draw or measure text: they need a Qt application for fonts and
// images (App: QApplication for those that make widgets), which runs without a screen unless a
// platform is set.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

template <class App = QGuiApplication>
int VBenchRunWithGui(int argc, char** argv, const std::function<void()>& prepare = nullptr)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    App app(argc, argv);
    if (prepare) prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
