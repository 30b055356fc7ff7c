/*
 * Checks that layer masks set or clear the bit whose position is the layer's number.
 */
#include "foundation/util/LayerModel.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(LayerModelTest, MasksAreBitsOfTheLayerNumbers) {
    using P = LayerModel::Presets;
    EXPECT_EQ(LayerModel::All(), 0x0FFFFFFF);
    EXPECT_EQ(LayerModel::MaskIn(P::Default), 1);
    EXPECT_EQ(LayerModel::MaskIn(P::UI), 1 << 5);
    EXPECT_EQ(LayerModel::MaskIn(P::SkyGlare), 1 << 11);
    EXPECT_EQ(LayerModel::MaskOut(LayerModel::All(), P::UI), 0x0FFFFFFF & ~(1 << 5));
    // Four layers are removed in one call: 0xFF without bits 0, 1, 2 and 4 (0x17) leaves 0xE8.
    EXPECT_EQ(LayerModel::MaskOut(0xFF, P::Default, P::TransparentFX, P::IgnoreRaycast, P::Water), 0xE8);
    EXPECT_EQ(LayerModel::MaskOut(0, P::Player), 0);
}
