// A material: the colour (and optional texture) a renderer draws with.
//
// Materials are shared by reference: renderers hold a std::shared_ptr to one
// material, so changing a shared material's colour recolours every object
// that uses it (a theme recolours all its walls at once). Two renderers use
// "the same material" when they hold the same pointer; compare materials by
// identity, never by value.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::white(), std::string texture = "")
        : m_Name(std::move(name)), m_Color(color), m_Texture(std::move(texture)) {}

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white(), std::string texture = "") {
        return std::make_shared<Material>(std::move(name), color, std::move(texture));
    }
    // A new material with this one's values (an object that wants its own look).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return m_Name; }
    void SetName(std::string n) { m_Name = std::move(n); }
    const Color& color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    // Sprite name of the texture ("" = plain colour); see Sprites.
    const std::string& texture() const { return m_Texture; }
    void SetTexture(std::string t) { m_Texture = std::move(t); }

    // A process-wide number that orders materials in the draw batches.
    uint64_t id() const { return m_Id; }

private:
    std::string m_Name;
    Color m_Color;
    std::string m_Texture;
    uint64_t m_Id = NextId();
    static uint64_t NextId();
};

using MaterialPtr = std::shared_ptr<Material>;
