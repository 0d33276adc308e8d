// Multi-band classification: class statistics and their pooling, distance images, Markov
// random field relabelling, rejection, principal-component images and spectral unmixing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "image_files_fixture.h"
#include "numlib/image_classify.h"
#include "numlib_fixture.h"

namespace {

// A set of the given dimensions whose matrices are rows x cols of one type, zero-filled.
struct Set : OwnedSet {
  Set(std::vector<int32_t> dims, int32_t rows, int32_t cols, int32_t type) {
    EXPECT_EQ(matset_malloc(&set, int32_t(dims.size()), dims.data()), 0);
    EXPECT_EQ(matset_malloc_matrices(&set, rows, cols, type), 0);
    for (int32_t k = 0; k < set.nmat; ++k)
      std::memset(set.mats[k].data, 0, size_t(set.mats[k].nelem) * (type == MUTIL_DOUBLE ? 8 : type == MUTIL_UINT8 ? 1 : type == MUTIL_UINT16 ? 2 : 4));
  }
  template <class T>
  T* at(int32_t k) { return static_cast<T*>(set.mats[k].data); }
};

// Two positions of two 2 x 3 bands; labels of two classes, -1 unlabelled.
struct Scene {
  Scene() : images({2, 2}, 2, 3, MUTIL_DOUBLE), labels({2}, 2, 3, MUTIL_SINT32) {
    const double band[4][6] = {{1, 2, 3, 10, 11, 13}, {4, 4, 5, 20, 25, 21},
                               {2, 1, 4, 12, 9, 14}, {5, 3, 3, 22, 24, 19}};
    for (int k = 0; k < 4; ++k) std::copy(band[k], band[k] + 6, images.at<double>(k));
    const int32_t lab[2][6] = {{0, 0, 0, 1, 1, -1}, {0, 0, 0, 1, 1, 1}};
    for (int t = 0; t < 2; ++t) std::copy(lab[t], lab[t] + 6, labels.at<int32_t>(t));
  }
  Set images, labels;
};

// Mean and unbiased covariance of the labelled pixels of class c at the used positions.
std::vector<double> direct_stats(Scene& s, int c, std::vector<int> positions) {
  std::vector<std::vector<double>> xs;
  for (const int t : positions)
    for (int p = 0; p < 6; ++p)
      if (s.labels.at<int32_t>(t)[p] == c) xs.push_back({s.images.at<double>(2 * t)[p], s.images.at<double>(2 * t + 1)[p]});
  const double n = double(xs.size());
  double mean[2] = {0, 0};
  for (const auto& x : xs) mean[0] += x[0] / n, mean[1] += x[1] / n;
  std::vector<double> out = {mean[0], mean[1], 0, 0, 0, 0};
  for (const auto& x : xs)
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) out[2 + 2 * i + j] += (x[i] - mean[i]) * (x[j] - mean[j]) / (n - 1);
  return out;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * (1 + std::fabs(want[i]))) << i;
}

std::vector<double> stats_of(Set& stats, int c) {
  const double* d = stats.at<double>(c);
  return std::vector<double>(d, d + 6);
}

TEST(GaussianClasses, UpdatePoolsToTheStatisticsOfBothSets) {
  Scene s;
  Matrix both_use(2, 1, MUTIL_SINT32, std::vector<int32_t>{1, 1});
  Matrix first_use(2, 1, MUTIL_SINT32, std::vector<int32_t>{1, 0});
  Matrix second_use(2, 1, MUTIL_SINT32, std::vector<int32_t>{0, 1});
  Set all({2}, 3, 2, MUTIL_DOUBLE), first({2}, 3, 2, MUTIL_DOUBLE), pooled({2}, 3, 2, MUTIL_DOUBLE);
  Matrix all_n(2, 1, MUTIL_SINT32), first_n(2, 1, MUTIL_SINT32), pooled_n(2, 1, MUTIL_SINT32);
  ASSERT_EQ(imgset_classify_gaussian_estimate(&s.images.set, &s.labels.set, &both_use.m, nullptr, &all_n.m, &all.set), 0);
  ASSERT_EQ(imgset_classify_gaussian_estimate(&s.images.set, &s.labels.set, &first_use.m, nullptr, &first_n.m, &first.set), 0);
  ASSERT_EQ(imgset_classify_gaussian_update(&s.images.set, &s.labels.set, &first.set, &second_use.m, &first_n.m,
                                            nullptr, &pooled_n.m, &pooled.set), 0);
  EXPECT_EQ(all_n.values<int32_t>(), (std::vector<int32_t>{6, 5}));
  EXPECT_EQ(pooled_n.values<int32_t>(), all_n.values<int32_t>());
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    expect_near(stats_of(all, c), direct_stats(s, c, {0, 1}));
    expect_near(stats_of(pooled, c), stats_of(all, c));
  }
}

TEST(GaussianClasses, StatisticsRefusals) {
  Scene s;
  Matrix use(2, 1, MUTIL_SINT32, std::vector<int32_t>{1, 1});
  Set stats({2}, 3, 2, MUTIL_DOUBLE), one({1}, 3, 2, MUTIL_DOUBLE), wrong({2}, 2, 2, MUTIL_DOUBLE);
  Matrix n(2, 1, MUTIL_SINT32), n1(1, 1, MUTIL_SINT32), nd(2, 1, MUTIL_DOUBLE);
  // Previous statistics of fewer classes than the output are refused before anything is read.
  EXPECT_EQ(imgset_classify_gaussian_update(&s.images.set, &s.labels.set, &one.set, &use.m, &n1.m,
                                            nullptr, &n.m, &stats.set), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imgset_classify_gaussian_update(&s.images.set, &s.labels.set, &stats.set, &use.m, &n.m,
                                            nullptr, &n.m, &one.set), MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imgset_classify_gaussian_estimate(&s.images.set, &s.labels.set, &use.m, nullptr, &n.m, &wrong.set),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imgset_classify_gaussian_estimate(&s.images.set, &s.labels.set, &use.m, nullptr, &nd.m, &stats.set),
            MUTIL_ERR_ILLEGAL_TYPE);
  // A label beyond the classes.
  EXPECT_EQ(imgset_classify_gaussian_estimate(&s.images.set, &s.labels.set, &use.m, nullptr, &n1.m, &one.set),
            MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(GaussianClasses, InterruptedStatisticsAndRelabelling) {
  Scene s;
  Matrix use(2, 1, MUTIL_SINT32, std::vector<int32_t>{1, 1});
  Set stats({2}, 3, 2, MUTIL_DOUBLE);
  Matrix n(2, 1, MUTIL_SINT32);
  StopContext stop;
  EXPECT_EQ(imgset_classify_gaussian_estimate(&s.images.set, &s.labels.set, &use.m, &stop.ctx, &n.m, &stats.set),
            MUTIL_ERR_INTERRUPT);
  Set weights({1}, 3, 3, MUTIL_DOUBLE), energies({2}, 2, 3, MUTIL_DOUBLE), out({2}, 2, 3, MUTIL_DOUBLE);
  Matrix labels_out(2, 3, MUTIL_SINT32);
  EXPECT_EQ(imgset_classify_markov_random_field(&s.labels.set, &weights.set, &energies.set, 1, &stop.ctx,
                                                &out.set, &labels_out.m), MUTIL_ERR_INTERRUPT);
  EXPECT_GT(stop.engine.polls, 0);
}

TEST(GaussianClasses, DistanceImages) {
  // One band: (x - mean)^2 / variance; a single-pixel class: 0 at its mean, far elsewhere.
  Set images({1, 1}, 1, 4, MUTIL_UINT8);
  const uint8_t px[] = {2, 4, 6, 9};
  std::copy(px, px + 4, images.at<uint8_t>(0));
  Set stats({2}, 2, 1, MUTIL_DOUBLE);
  stats.at<double>(0)[0] = 4;
  stats.at<double>(0)[1] = 2;  // variance
  stats.at<double>(1)[0] = 9;
  stats.at<double>(1)[1] = 0;
  Set distances({2}, 1, 4, MUTIL_DOUBLE);
  ASSERT_EQ(imgset_classify_gaussian_distance(&images.set, &stats.set, 0, nullptr, &distances.set), 0);
  const double* d0 = distances.at<double>(0);
  EXPECT_EQ(std::vector<double>(d0, d0 + 4), (std::vector<double>{2, 0, 2, 12.5}));
  EXPECT_EQ(distances.at<double>(1)[3], 0);
  EXPECT_GE(distances.at<double>(1)[0], 1e37);
  EXPECT_EQ(imgset_classify_gaussian_distance(&images.set, &stats.set, 1, nullptr, &distances.set),
            MUTIL_ERR_ILLEGAL_VALUE);
  // Two bands against an explicit inverse.
  Scene s;
  Set two({1}, 3, 2, MUTIL_DOUBLE);
  const double st[] = {1, 2, 2, 1, 1, 1};  // mean (1, 2); covariance [[2, 1], [1, 1]]
  std::copy(st, st + 6, two.at<double>(0));
  Set dist({1}, 2, 3, MUTIL_DOUBLE);
  ASSERT_EQ(imgset_classify_gaussian_distance(&s.images.set, &two.set, 0, nullptr, &dist.set), 0);
  for (int p = 0; p < 6; ++p) {
    const double a = s.images.at<double>(0)[p] - 1, b = s.images.at<double>(1)[p] - 2;
    EXPECT_NEAR(dist.at<double>(0)[p], a * a - 2 * a * b + 2 * b * b, 1e-9);  // inverse [[1,-1],[-1,2]]
  }
}

TEST(MarkovRandomField, ZeroWeightsGiveTheArgminWithTiesToTheLowestClass) {
  Set labels({1}, 1, 4, MUTIL_SINT32), weights({1}, 3, 3, MUTIL_DOUBLE);
  Set energies({3}, 1, 4, MUTIL_DOUBLE), out({3}, 1, 4, MUTIL_DOUBLE);
  const double e[3][4] = {{1, 0, 5, 2}, {1, 3, 4, 2}, {0.5, 3, 6, 2}};
  for (int k = 0; k < 3; ++k) std::copy(e[k], e[k] + 4, energies.at<double>(k));
  Matrix result(1, 4, MUTIL_SINT32);
  EXPECT_EQ(imgset_classify_markov_random_field(&labels.set, &weights.set, &energies.set, 0, nullptr,
                                                &out.set, &result.m), 0);
  EXPECT_EQ(result.values<int32_t>(), (std::vector<int32_t>{2, 0, 1, 0}));
}

TEST(MarkovRandomField, NeighboursPullALonePixelIntoTheirClass) {
  Set labels({1}, 1, 5, MUTIL_SINT32), weights({1}, 1, 3, MUTIL_DOUBLE);
  weights.at<double>(0)[0] = weights.at<double>(0)[2] = 1;
  Set energies({2}, 1, 5, MUTIL_DOUBLE), out({2}, 1, 5, MUTIL_DOUBLE);
  const double e[2][5] = {{0, 0, 1, 0, 0}, {1, 1, 0.9, 1, 1}};
  for (int k = 0; k < 2; ++k) std::copy(e[k], e[k] + 5, energies.at<double>(k));
  Matrix result(1, 5, MUTIL_SINT32);
  EXPECT_EQ(imgset_classify_markov_random_field(&labels.set, &weights.set, &energies.set, 0, nullptr,
                                                &out.set, &result.m), 0);
  EXPECT_EQ(result.values<int32_t>(), (std::vector<int32_t>(5, 0)));
  // labels_out must hold 32-bit integers of the labels' shape.
  Matrix real(1, 5, MUTIL_DOUBLE), narrow(1, 4, MUTIL_SINT32);
  EXPECT_EQ(imgset_classify_markov_random_field(&labels.set, &weights.set, &energies.set, 0, nullptr,
                                                &out.set, &real.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imgset_classify_markov_random_field(&labels.set, &weights.set, &energies.set, 0, nullptr,
                                                &out.set, &narrow.m), MUTIL_ERR_ILLEGAL_SIZE);
  Set even({1}, 2, 3, MUTIL_DOUBLE);
  EXPECT_EQ(imgset_classify_markov_random_field(&labels.set, &even.set, &energies.set, 0, nullptr,
                                                &out.set, &result.m), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(RejectByDistance, FractionsKeepOrDropThePoorFits) {
  Set labels({1}, 1, 4, MUTIL_SINT32), distances({2}, 1, 4, MUTIL_DOUBLE);
  const int32_t lab[] = {0, 1, -1, 0};
  std::copy(lab, lab + 4, labels.at<int32_t>(0));
  const double d[2][4] = {{1, 9, 9, 5}, {9, 3, 9, 9}};
  for (int k = 0; k < 2; ++k) std::copy(d[k], d[k] + 4, distances.at<double>(k));
  Set out({1}, 1, 4, MUTIL_SINT32);
  EXPECT_EQ(imgset_classify_threshold_distance(&distances.set, &labels.set, 0, 1.0, nullptr, &out.set), 0);
  EXPECT_EQ(std::vector<int32_t>(out.at<int32_t>(0), out.at<int32_t>(0) + 4), (std::vector<int32_t>{0, 1, -1, 0}));
  EXPECT_EQ(imgset_classify_threshold_distance(&distances.set, &labels.set, 0, 0.5, nullptr, &out.set), 0);
  EXPECT_EQ(std::vector<int32_t>(out.at<int32_t>(0), out.at<int32_t>(0) + 4), (std::vector<int32_t>{0, 0 + 1, -1, -1}));
  EXPECT_EQ(imgset_classify_threshold_distance(&distances.set, &labels.set, 0, 0.0, nullptr, &labels.set), 0);
  EXPECT_EQ(std::vector<int32_t>(labels.at<int32_t>(0), labels.at<int32_t>(0) + 4), (std::vector<int32_t>{0, -1, -1, -1}));
  EXPECT_EQ(imgset_classify_threshold_distance(&distances.set, &labels.set, 0, 1.5, nullptr, &out.set),
            MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(PrincipalComponentImages, ScaledToTheDisplayRange) {
  Set src({2}, 3, 3, MUTIL_UINT8), dst({2}, 3, 3, MUTIL_UINT8);
  for (int i = 0; i < 9; ++i) {
    src.at<uint8_t>(0)[i] = uint8_t(10 + 3 * i);
    src.at<uint8_t>(1)[i] = uint8_t(20 + 2 * i + (i % 2));
  }
  ASSERT_EQ(imgset_principal_components_analysis(&src.set, 255, nullptr, &dst.set), 0);
  for (int k = 0; k < 2; ++k) {
    const uint8_t* d = dst.at<uint8_t>(k);
    EXPECT_EQ(*std::min_element(d, d + 9), 0) << k;
    EXPECT_EQ(*std::max_element(d, d + 9), 255) << k;
  }
  EXPECT_EQ(imgset_principal_components_analysis(&src.set, -1, nullptr, &dst.set), MUTIL_ERR_ILLEGAL_VALUE);
  Set wide({2}, 3, 3, MUTIL_UINT16);
  EXPECT_EQ(imgset_principal_components_analysis(&src.set, 255, nullptr, &wide.set), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(PrincipalComponentImages, MatchNumpysSingularVectors) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/image_classify/pca_reference.txt");
  ASSERT_TRUE(in);
  Set src({3}, 5, 4, MUTIL_UINT8), dst({3}, 5, 4, MUTIL_UINT8);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 20; ++i) {
      int v = 0;
      in >> v;
      src.at<uint8_t>(k)[i] = uint8_t(v);
    }
  ASSERT_EQ(imgset_principal_components_analysis(&src.set, 255, nullptr, &dst.set), 0);
  for (int k = 0; k < 3; ++k) {
    std::vector<double> ref(20);
    for (double& v : ref) in >> v;
    // The singular vector's sign is arbitrary: the image or its mirror in [0, 255].
    bool same = true, mirrored = true;
    for (int i = 0; i < 20; ++i) {
      const double got = dst.at<uint8_t>(k)[i];
      same = same && std::fabs(got - ref[size_t(i)]) <= 0.5 + 1e-6;
      mirrored = mirrored && std::fabs(got - (255 - ref[size_t(i)])) <= 0.5 + 1e-6;
    }
    EXPECT_TRUE(same || mirrored) << "component " << k;
  }
}

TEST(SpectralMixture, RecoversTheAbundancesOfAMixedPixel) {
  Set bands({3}, 1, 2, MUTIL_DOUBLE);
  Matrix members(2, 3, MUTIL_DOUBLE, std::vector<double>{10, 0, 5, 0, 10, 5});
  // Pixel 0: 0.3 of the first, 0.7 of the second; pixel 1: the first alone.
  const double mix[3][2] = {{3, 10}, {7, 0}, {5, 5}};
  for (int b = 0; b < 3; ++b) std::copy(mix[b], mix[b] + 2, bands.at<double>(b));
  Set abundances({2}, 1, 2, MUTIL_DOUBLE);
  ASSERT_EQ(imgset_spectral_mixture_analysis(&bands.set, &members.m, 1.0, nullptr, &abundances.set), 0);
  EXPECT_NEAR(abundances.at<double>(0)[0], 0.3, 1e-9);
  EXPECT_NEAR(abundances.at<double>(1)[0], 0.7, 1e-9);
  EXPECT_NEAR(abundances.at<double>(0)[1], 1.0, 1e-9);
  EXPECT_NEAR(abundances.at<double>(1)[1], 0.0, 1e-9);
  EXPECT_EQ(imgset_spectral_mixture_analysis(&bands.set, &members.m, 0.0, nullptr, &abundances.set),
            MUTIL_ERR_ILLEGAL_VALUE);
  Set wrong_shape({2}, 2, 1, MUTIL_DOUBLE);
  EXPECT_EQ(imgset_spectral_mixture_analysis(&bands.set, &members.m, 1.0, nullptr, &wrong_shape.set),
            MUTIL_ERR_ILLEGAL_SIZE);
  Matrix four(4, 3, MUTIL_DOUBLE);
  Set four_out({4}, 1, 2, MUTIL_DOUBLE);
  EXPECT_EQ(imgset_spectral_mixture_analysis(&bands.set, &four.m, 1.0, nullptr, &four_out.set),
            MUTIL_ERR_ILLEGAL_SIZE);
  Matrix u8_members(2, 3, MUTIL_UINT8);
  EXPECT_EQ(imgset_spectral_mixture_analysis(&bands.set, &u8_members.m, 1.0, nullptr, &abundances.set),
            MUTIL_ERR_ILLEGAL_TYPE);
}

}  // namespace
