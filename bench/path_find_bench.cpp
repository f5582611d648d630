// PathFind on square random maps (30% walls, costs 1 to 9, corner to corner)
// against a plain binary-heap Dijkstra on the same map in the same program.
// Both sides run alternately inside one benchmark; path_over_dijkstra is the
// ratio of their mean times and best_ratio that of their best times (the one
// less disturbed by other work on the machine); ns_per_nlogn (PathFind's best
// time over n log2 n, n the number of cells) shows the growth from one size to
// the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "pathfinding/path_commands.h"
#include "values/arrays/dyn_array.h"

namespace {

// The cheapest path by Dijkstra with a binary heap, entering a cell costing
// 1 + value / largest value like the planner's grid; the cells of the path
// from start to goal.
std::vector<int32_t> DijkstraPath(const DynArray<double>& map, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  const int32_t w = map.size1, h = map.size2;
  const size_t n = size_t(w) * size_t(h);
  double largest = 0;
  for (size_t i = 0; i < n; ++i) largest = std::max(largest, map.data[i]);
  std::vector<double> dist(n, std::numeric_limits<double>::infinity());
  std::vector<int32_t> parent(n, -1);
  using Item = std::pair<double, int32_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  const int32_t start = sy * w + sx, goal = ey * w + ex;
  dist[size_t(start)] = 0;
  queue.emplace(0.0, start);
  while (!queue.empty()) {
    const auto [d, cell] = queue.top();
    queue.pop();
    if (d > dist[size_t(cell)]) continue;
    if (cell == goal) break;
    const int32_t x = cell % w, y = cell / w;
    const int32_t next[4][2] = {{x, y - 1}, {x + 1, y}, {x - 1, y}, {x, y + 1}};
    for (const auto& [nx, ny] : next) {
      if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
      const int32_t m = ny * w + nx;
      const double v = map.data[size_t(m)];
      if (v <= 0) continue;
      const double nd = d + v / largest + 1.0;
      if (nd < dist[size_t(m)]) {
        dist[size_t(m)] = nd;
        parent[size_t(m)] = cell;
        queue.emplace(nd, m);
      }
    }
  }
  std::vector<int32_t> path;
  if (parent[size_t(goal)] < 0) return path;
  for (int32_t c = goal; c >= 0; c = parent[size_t(c)]) path.push_back(c);
  return {path.rbegin(), path.rend()};
}

// A side x side map with 30% walls and a path from corner to corner.
void MakeMap(DynArray<double>& map, int32_t side) {
  std::mt19937 rng{uint32_t(side)};
  std::uniform_int_distribution<int> cost(1, 9);
  for (;;) {
    ArrayDimNum(map, side, side);
    for (int32_t i = 0; i < map.count; ++i) map.data[i] = rng() % 10 < 3 ? 0.0 : double(cost(rng));
    map.data[0] = map.data[map.count - 1] = 1.0;
    if (!DijkstraPath(map, 0, 0, side - 1, side - 1).empty()) return;
  }
}

template <typename F>
double SecondsOf(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PathFindAgainstDijkstra(benchmark::State& state) {
  const int32_t side = int32_t(state.range(0));
  const double heuristic = double(state.range(1)) / 100.0;
  DynArray<double> map;
  MakeMap(map, side);
  double pathSeconds = 0, dijkstraSeconds = 0;
  double pathBest = std::numeric_limits<double>::infinity(), dijkstraBest = pathBest;
  int32_t found = 0;
  size_t dijkstraCells = 0;
  for (auto _ : state) {
    DynArray<int32_t> result;
    const double path = SecondsOf([&] { found = PathFind(map, result, heuristic, 0, 0, side - 1, side - 1); });
    const double dijkstra = SecondsOf([&] { dijkstraCells = DijkstraPath(map, 0, 0, side - 1, side - 1).size(); });
    benchmark::DoNotOptimize(result.data);
    pathSeconds += path;
    dijkstraSeconds += dijkstra;
    pathBest = std::min(pathBest, path);
    dijkstraBest = std::min(dijkstraBest, dijkstra);
  }
  const double runs = double(state.iterations());
  const double cells = double(side) * side;
  state.counters["path_ms"] = pathSeconds * 1e3 / runs;
  state.counters["dijkstra_ms"] = dijkstraSeconds * 1e3 / runs;
  state.counters["path_over_dijkstra"] = pathSeconds / dijkstraSeconds;
  state.counters["best_ratio"] = pathBest / dijkstraBest;
  state.counters["ns_per_nlogn"] = pathBest * 1e9 / (cells * std::log2(cells));
  state.counters["path_cells"] = found;
  state.counters["dijkstra_cells"] = double(dijkstraCells);
}

// Heuristic 0 expands the cells in Dijkstra's order (the fair comparison);
// 0.5 is plain A*.
BENCHMARK(BM_PathFindAgainstDijkstra)
    ->ArgsProduct({{64, 256, 1024}, {0, 50}})
    ->ArgNames({"side", "heuristic_pct"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
